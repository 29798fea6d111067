#pragma once

// Tests call the surface's toolkit-facing handlers directly, as the toolkit layer does.

#include "flaeche/Brettzugang.h"
#include "flaeche/Ereignisschluessel.h"

inline zeichenpult::intern::Ereignisschluessel schluessel() {
    return zeichenpult::intern::Brettzugang::Schluessel();
}
