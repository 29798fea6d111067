/*
 * Creates lines from an anchor and an extent or from two end points, and hands hit test, drawing
 * and text to a Linienlauf built afresh for each call.
 */
#include <zeichenpult/Linie.h>

#include "Breitzahl.h"
#include "Linienlauf.h"

namespace zeichenpult {

bool Linie::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return Linienlauf(*this).IstEnthalten(x, y);
}

void Linie::Zeichnen(Matrix& m) const { Linienlauf(*this).Zeichnen(m); }

std::string Linie::String() const { return Linienlauf(*this).String(); }

std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    return std::make_unique<Linie>(x, y, b, h);
}

std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                   std::int64_t y2) {
    // Two 64-bit ends can lie up to 2^64 - 1 apart, hence the wide subtraction. The sign carries
    // the direction: (10, 5) to (4, 9) gives -6 and 4.
    const Int128 b = Int128{x2} - x;
    const Int128 h = Int128{y2} - y;
    auto l = std::make_unique<Linie>(x, y, umlaufend(b), umlaufend(h));
    if (!passt64(b)) l->langeBreite = {true, l->Breite};
    if (!passt64(h)) l->langeHoehe = {true, l->Hoehe};
    return l;
}

}  // namespace zeichenpult
