/*
 * Hands each call on a line to a Linienlauf built from it for that one call, with the exact
 * extent; nothing is kept, so a changed anchor or extent counts from the next call.
 */
#include "modell/Linie.h"

#include "modell/Linienlauf.h"

namespace zeichenpult::intern {

bool Linie::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return Linienlauf(*this).IstEnthalten(x, y);
}

void Linie::Zeichnen(Matrix& m) const { Linienlauf(*this).Zeichnen(m); }

std::string Linie::String() const { return Linienlauf(*this).String(); }

std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    // Neither long form becomes active here.
    return std::make_unique<Linie>(x, y, b, h);
}

std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                   std::int64_t y2) {
    return Linienlauf::LinieBis(x, y, x2, y2);
}

}  // namespace zeichenpult::intern
