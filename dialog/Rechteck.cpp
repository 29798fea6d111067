/*
 * Checks, draws and builds a rectangle whose corner point may be null.
 */
#include "Rechteck.h"

#include <zeichenpult/Zeichenpult.h>

bool Rechteck::istOk() const {
    if (!linksoben || !linksoben->istOk()) return false;
    // Widening one operand makes the whole sum 128-bit, so it cannot overflow; from x = 300, width
    // 59 passes and 60 fails.
    return punktOk(Int128{linksoben->x} + breite, Int128{linksoben->y} + hoehe);
}

void Rechteck::darstellen(zeichenpult::Zeichenpult& ib) const {
    if (linksoben) ib.NeuesRechteck(linksoben->x, linksoben->y, breite, hoehe);
}

std::shared_ptr<Rechteck> newRechteck(std::shared_ptr<Punkt> p, std::int64_t b, std::int64_t h) {
    auto r = std::make_shared<Rechteck>();
    r->linksoben = std::move(p);
    r->breite = b;
    r->hoehe = h;
    return r;
}
