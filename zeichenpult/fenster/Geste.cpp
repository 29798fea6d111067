/*
 * Tracks one gesture at a time through two fields: the button that began it and whether it has
 * moved since. The input methods change that state and return the resulting events without
 * touching the surface; Zustellen then runs them on it in order.
 */
#include "fenster/Geste.h"

#include "flaeche/Brettzugang.h"

namespace zeichenpult::intern {

using Art = Geste::Ereignis::Art;

std::vector<Geste::Ereignis> Geste::Druecken(Knopf k, float, float, bool ueberFlaeche) {
    std::vector<Ereignis> aus;
    if (k == Knopf::Anderer) return aus;
    if (knopf && *knopf != k) return aus;
    // The same button pressed again means its release never arrived.
    if (knopf) aus = Abbrechen();
    // A press beside the surface leaves the button unset, so its moves and release yield no
    // events.
    if (ueberFlaeche) knopf = k;
    return aus;
}

std::vector<Geste::Ereignis> Geste::Abbrechen() {
    std::vector<Ereignis> aus;
    // The zeros are fillers: Zustellen passes no position on for ZiehenBeendet.
    if (knopf && gezogen) aus.push_back({Art::ZiehenBeendet, 0, 0, false});
    knopf.reset();
    gezogen = false;
    return aus;
}

std::vector<Geste::Ereignis> Geste::Bewegen(float x, float y, Knoepfe gehalten) {
    if (!knopf) return {};
    // Primaer is bit 1 and Mitte bit 4, so a primary gesture ends here when gehalten is 4.
    if ((gehalten & Bit(*knopf)) == 0) return Abbrechen();
    gezogen = true;
    return {{Art::Ziehen, x, y, false}};
}

std::vector<Geste::Ereignis> Geste::Loslassen(Knopf k, float x, float y, bool ueberFlaeche) {
    std::vector<Ereignis> aus;
    if (!knopf || *knopf != k) return aus;
    const bool tippen = k == Knopf::Primaer && ueberFlaeche;
    // A dragged primary release over the surface gives ZiehenBeendet with TippenFolgt set, then
    // Tippen; a dragged secondary one gives the drag end alone.
    if (gezogen) aus.push_back({Art::ZiehenBeendet, x, y, tippen});
    if (tippen) {
        aus.push_back({Art::Tippen, x, y, false});
    } else if (k == Knopf::Sekundaer && ueberFlaeche && !gezogen) {
        aus.push_back({Art::SekundaerTippen, x, y, false});
    }
    knopf.reset();
    gezogen = false;
    return aus;
}

void Geste::Zustellen(Malflaeche& mal, const std::vector<Ereignis>& ereignisse) {
    for (const Ereignis& e : ereignisse) {
        switch (e.Was) {
            case Art::Tippen:
                mal.Tippen(Brettzugang::Schluessel(), e.X, e.Y);
                break;
            case Art::SekundaerTippen:
                mal.SekundaerTippen(Brettzugang::Schluessel(), e.X, e.Y);
                break;
            case Art::Ziehen:
                mal.Ziehen(Brettzugang::Schluessel(), e.X, e.Y);
                break;
            case Art::ZiehenBeendet:
                mal.ZiehenBeendet(Brettzugang::Schluessel(), e.TippenFolgt);
                break;
        }
    }
}

}  // namespace zeichenpult::intern
