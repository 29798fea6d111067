/*
 * Maps a menu number to one read-then-draw step. Each step asks geoin for an object and draws it
 * on ib only if the pointer that comes back is not null; the input side has by then printed its
 * message about wrong values. Any number outside 1 to 5 ends the pass without drawing.
 */
#include "GeoobjektAusgabe.h"

void GeoobjektAusgabe::dialog() const {
    io.Ausgeben(
        "Was machen?\n (0) nix\n (1) Punkt zeichnen\n (2) Kreis zeichnen\n (3) Linie zeichnen\n"
        " (4) Rechteck zeichnen\n (5) Dreieck zeichnen\n");
    switch (io.LeseInteger()) {
        case 1:
            punktAusgeben();
            break;
        case 2:
            kreisAusgeben();
            break;
        case 3:
            linieAusgeben();
            break;
        case 4:
            rechteckAusgeben();
            break;
        case 5:
            dreieckAusgeben();
            break;
        default:
            break;
    }
}

void GeoobjektAusgabe::punktAusgeben() const {
    if (auto p = geoin.punktEingeben()) p->darstellen(ib);
}

void GeoobjektAusgabe::kreisAusgeben() const {
    if (auto k = geoin.kreisEingeben()) k->darstellen(ib);
}

void GeoobjektAusgabe::linieAusgeben() const {
    if (auto l = geoin.linieEingeben()) l->darstellen(ib);
}

void GeoobjektAusgabe::rechteckAusgeben() const {
    if (auto r = geoin.rechteckEingeben()) r->darstellen(ib);
}

void GeoobjektAusgabe::dreieckAusgeben() const {
    if (auto d = geoin.dreieckEingeben()) d->darstellen(ib);
}

GeoobjektAusgabe newGeoObjektAusgabe(zeichenpult::Zeichenpult& ib) {
    // The values follow the order of the members: ib, io, geoin. ib is kept as a reference, so the
    // drawing surface must outlive the dialog.
    return GeoobjektAusgabe{ib, konsole::New(), newGeoObjektEingabe()};
}
