/*
 * Hit-tests and draws an axis-parallel rectangle from its anchor and extent. The far corner is
 * computed in 128 bits, because anchor plus extent can pass the end of the 64-bit range.
 */
#include "modell/Rechteck.h"

#include <algorithm>

#include "modell/Breitzahl.h"

namespace zeichenpult::intern {

bool Rechteck::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    // Both borders count as inside, so a Breite of 0 still contains the column x itself.
    const std::int64_t x = Anker.X, y = Anker.Y;
    return x <= x1 && Int128{x1} <= Int128{x} + Breite && y <= y1 &&
           Int128{y1} <= Int128{y} + Hoehe;
}

void Rechteck::Zeichnen(Matrix& m) const {
    const std::int64_t x = Anker.X, y = Anker.Y;
    const Int128 x2 = Int128{x} + Breite;
    const Int128 y2 = Int128{y} + Hoehe;
    // Only the part of each side that can reach the matrix is walked; the rest would be dropped.
    for (Int128 i = std::max<Int128>(x, -1), ende = std::min<Int128>(x2, Matrix::Breite); i <= ende;
         ++i) {
        m.setzePunkt(geklemmt(i), y);
        m.setzePunkt(geklemmt(i), geklemmt(y2));
    }
    // For y = -1000 and y2 = 4000, j runs only from -1 to 500, and setzePunkt drops those two
    // outer values. The corners are set by both loops, which changes nothing.
    for (Int128 j = std::max<Int128>(y, -1), ende = std::min<Int128>(y2, Matrix::Hoehe); j <= ende;
         ++j) {
        m.setzePunkt(x, geklemmt(j));
        m.setzePunkt(geklemmt(x2), geklemmt(j));
    }
}

std::string Rechteck::String() const {
    return "Rechteck: " + std::to_string(Anker.X) + " " + std::to_string(Anker.Y) + " " +
           std::to_string(Breite) + " " + std::to_string(Hoehe);
}

std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                      std::int64_t h) {
    return std::make_unique<Rechteck>(x, y, b, h);
}

}  // namespace zeichenpult::intern
