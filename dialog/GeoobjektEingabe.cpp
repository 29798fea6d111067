/*
 * Prompts for the numbers of a shape, builds it and hands it back only when its istOk accepts it;
 * otherwise it prints falscheWerte and returns null. The larger shapes read their points through
 * punktEingeben, which reports a bad point itself.
 */
#include "GeoobjektEingabe.h"

std::shared_ptr<Punkt> GeoobjektEingabe::punktEingeben() const {
    io.Ausgeben("X-Wert eingeben: ");
    const std::int64_t x = io.LeseInteger();
    io.Ausgeben("Y-Wert eingeben: ");
    const std::int64_t y = io.LeseInteger();
    auto p = newPunkt(x, y);
    if (p->istOk()) return p;
    io.Ausgeben(falscheWerte);
    return nullptr;
}

std::shared_ptr<Kreis> GeoobjektEingabe::kreisEingeben() const {
    io.Ausgeben("Kreis Eingeben\nAufhaengepunkt\n");
    auto p = punktEingeben();
    // Asked for even when the centre was rejected. Such a circle prints falscheWerte twice, once
    // for the point and once below.
    io.Ausgeben("Radius: ");
    const std::int64_t r = io.LeseInteger();
    auto k = newKreis(p, r);
    if (p && k->istOk()) return k;
    io.Ausgeben(falscheWerte);
    return nullptr;
}

std::shared_ptr<Linie> GeoobjektEingabe::linieEingeben() const {
    io.Ausgeben("Linie Eingeben\nStartpunkt\n");
    auto a = punktEingeben();
    io.Ausgeben("Endpunkt\n");
    auto b = punktEingeben();
    auto l = newLinie(a, b);
    // The pointers are tested first, so istOk is not called on a line with a missing end.
    if (a && b && l->istOk()) return l;
    io.Ausgeben(falscheWerte);
    return nullptr;
}

std::shared_ptr<Rechteck> GeoobjektEingabe::rechteckEingeben() const {
    io.Ausgeben("Rechteck Eingeben\nEcke links-oben\n");
    auto p = punktEingeben();
    // Unlike the other shapes, a rejected corner ends the input at once: width and height are not
    // read, and the message appears once.
    if (!p) return nullptr;
    io.Ausgeben("Breite: ");
    const std::int64_t b = io.LeseInteger();
    io.Ausgeben("Hoehe: ");
    const std::int64_t h = io.LeseInteger();
    auto r = newRechteck(p, b, h);
    if (r->istOk()) return r;
    io.Ausgeben(falscheWerte);
    return nullptr;
}

std::shared_ptr<Dreieck> GeoobjektEingabe::dreieckEingeben() const {
    io.Ausgeben("Dreieck Eingeben\nerster Punkt\n");
    auto a = punktEingeben();
    io.Ausgeben("zweiter Punkt\n");
    auto b = punktEingeben();
    io.Ausgeben("dritter Punkt\n");
    auto c = punktEingeben();
    auto d = newDreieck(a, b, c);
    // All three corners are read before this test, so three bad ones print falscheWerte four times
    // in all.
    if (a && b && c && d->istOk()) return d;
    io.Ausgeben(falscheWerte);
    return nullptr;
}

GeoobjektEingabe newGeoObjektEingabe() { return GeoobjektEingabe{konsole::New()}; }
