#pragma once

#include <optional>
#include <vector>

#include "flaeche/Malflaeche.h"

namespace zeichenpult::intern {

// Turns a pointer's presses, moves and releases over the surface into the surface's taps, drags
// and drag ends. Knows no toolkit: the view passes the button, the position relative to the
// surface in toolkit units and whether the position lies over the surface.
class Geste {
public:
    enum class Knopf { Primaer, Sekundaer, Mitte, Anderer };

    // A set of buttons, such as those the pointer reports held during a move.
    using Knoepfe = unsigned;
    static constexpr Knoepfe Bit(Knopf k) { return 1u << static_cast<unsigned>(k); }

    // One handler call for the surface.
    struct Ereignis {
        enum class Art { Tippen, SekundaerTippen, Ziehen, ZiehenBeendet };
        Art Was = Art::Tippen;
        float X = 0;
        float Y = 0;
        // Only for ZiehenBeendet: the same release also arrives as a tap.
        bool TippenFolgt = false;

        bool operator==(const Ereignis&) const = default;
    };

    // A press over the surface starts a gesture with that button; presses of further buttons
    // while it is held belong to it and are ignored.
    std::vector<Ereignis> Druecken(Knopf k, float x, float y, bool ueberFlaeche);
    // Every move while the gesture's button is held is one drag event. A move without it means
    // the release never arrived: the gesture ends as Abbrechen ends it, and nothing is dragged.
    std::vector<Ereignis> Bewegen(float x, float y, Knoepfe gehalten);
    // The release of the gesture's button ends it: first the drag end when it was dragged, then
    // the tap for a primary release over the surface, or the secondary tap for a secondary
    // release over the surface that was not dragged.
    std::vector<Ereignis> Loslassen(Knopf k, float x, float y, bool ueberFlaeche);

    // Ends a gesture whose release never arrived (the view lost the pointer), without a tap, so
    // its drag state does not linger.
    std::vector<Ereignis> Abbrechen();

    bool Aktiv() const { return knopf.has_value(); }

    // Runs the handlers for the events, in order.
    static void Zustellen(Malflaeche& mal, const std::vector<Ereignis>& ereignisse);

private:
    std::optional<Knopf> knopf;
    bool gezogen = false;
};

}  // namespace zeichenpult::intern
