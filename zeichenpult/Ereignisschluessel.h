#pragma once

namespace zeichenpult {

class Eingabesteuerung;
class Geste;
class Hauptfenster;
class Rasteranzeige;
class Zoomeingabe;
struct Testzugang;

// The key to the surface's toolkit-facing operations (the pointer, key, focus and wheel handlers
// and the wiring of raster and zoom field). Only the board's toolkit layer can make one, and
// tests through Testzugang, so those handlers run on the window's thread alone and the drag state
// has a single owner.
class Ereignisschluessel {
    Ereignisschluessel() = default;

    friend class Eingabesteuerung;
    friend class Geste;
    friend class Hauptfenster;
    friend class Rasteranzeige;
    friend class Zoomeingabe;
    friend struct Testzugang;
};

}  // namespace zeichenpult
