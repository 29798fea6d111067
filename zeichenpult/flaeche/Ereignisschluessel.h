#pragma once

namespace zeichenpult::intern {

class Brettzugang;

// The key to the surface's toolkit-facing operations (the pointer, key, focus and wheel handlers
// and the wiring of raster and zoom field). Only the board's own toolkit layer and its tests can
// make one, so those handlers run on the window's thread alone and the drag state has a single
// owner.
class Ereignisschluessel {
    Ereignisschluessel() = default;

    friend class Brettzugang;
};

}  // namespace zeichenpult::intern
