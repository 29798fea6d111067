/*
 * Checks, draws and builds a circle whose corner point may be null.
 */
#include "Kreis.h"

#include <zeichenpult/Zeichenpult.h>

bool Kreis::istOk() const {
    if (!ausgangspunkt || !ausgangspunkt->istOk()) return false;
    // Widened before doubling, as twice a 64-bit radius can overflow: from corner (10, 10), radius
    // 174 reaches 358 and passes, 175 reaches 360 and fails.
    const Int128 durchmesser = 2 * Int128{radius};
    return punktOk(ausgangspunkt->x + durchmesser, ausgangspunkt->y + durchmesser);
}

void Kreis::darstellen(zeichenpult::Zeichenpult& ib) const {
    if (ausgangspunkt) ib.NeuerKreis(ausgangspunkt->x, ausgangspunkt->y, radius);
}

std::shared_ptr<Kreis> newKreis(std::shared_ptr<Punkt> p, std::int64_t r) {
    auto k = std::make_shared<Kreis>();
    k->ausgangspunkt = std::move(p);
    k->radius = r;
    return k;
}
