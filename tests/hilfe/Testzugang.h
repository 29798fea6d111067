#pragma once

// Tests call the surface's toolkit-facing handlers directly, as the toolkit layer does.

#include <zeichenpult/Ereignisschluessel.h>

namespace zeichenpult {

struct Testzugang {
    static Ereignisschluessel Schluessel() { return {}; }
};

}  // namespace zeichenpult

inline zeichenpult::Ereignisschluessel schluessel() {
    return zeichenpult::Testzugang::Schluessel();
}
