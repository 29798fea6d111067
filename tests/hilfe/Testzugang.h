#pragma once

// Tests call the surface's toolkit-facing handlers directly, as the toolkit layer does.

#include <zeichenpult/Ereignisschluessel.h>

#include "Brettzugang.h"

inline zeichenpult::Ereignisschluessel schluessel() {
    return zeichenpult::Brettzugang::Schluessel();
}
