#pragma once

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "flaeche/Ereignisschluessel.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Zeichenpult.h"

namespace zeichenpult::intern {

class Auftragsziel;
struct Bildstand;
class Zoomfeld;

// What the board's own layers and its tests do beyond the public face: make the key to the
// surface's toolkit-facing handlers, attach the window's thread to the board, and read the
// surface's state as the view and the pointer handlers read it.
class Brettzugang {
public:
    static Ereignisschluessel Schluessel() { return {}; }

    static Zoomfeld* GetZoomfeld(const Malflaeche& mal) { return mal.zoomfeld.load(); }

    // Copies matrix and zoom into `stand` under the surface's lock, in the time of one
    // board-sized copy, whatever the picture's size.
    static void Festhalten(const Malflaeche& mal, Bildstand& stand) { mal.festhalten(stand); }
    // The same for the cells of `bereich` alone, with the zoom; the other cells of stand.Bild
    // are left as they were. The lock is held for a copy of that many cells.
    static void Festhalten(const Malflaeche& mal, Bildstand& stand, const Zellbereich& bereich) {
        mal.festhalten(stand, bereich);
    }

    // The areas that changed where the surface could not tell which, found by comparing its
    // matrix with what its view was told; from then on they count as told. Empty while no such
    // change is pending.
    static std::vector<Zellbereich> Abgleichen(const Malflaeche& mal) { return mal.abgleichen(); }

    // Runs f(matrix, zoom) under the surface's lock, so a whole picture is read from one
    // consistent state.
    template <class F>
    static void MitBild(const Malflaeche& mal, F&& f) {
        mal.mitBild(std::forward<F>(f));
    }

    // The board cell under a pointer position at the surface's zoom, as the pointer handlers
    // find it; none when the quotient is not finite.
    static auto Brettzelle(const Malflaeche& mal, float px, float py) {
        return mal.brettzelle(px, py);
    }

    // Attaches the window's thread for ImFenster (nullptr detaches it). Once this returns, no
    // further work is queued for the old one.
    static void SetzeAuftragsziel(Zeichenpult& pult, Auftragsziel* ziel) {
        pult.setzeAuftragsziel(ziel);
    }

    // One frame at the time jetzt: the board's frame functions, then the board shown anew.
    // False when the board has none, so the window may stop its frames.
    static bool Bild(Zeichenpult& pult, std::chrono::steady_clock::time_point jetzt) {
        return pult.bild(jetzt);
    }
};

}  // namespace zeichenpult::intern
