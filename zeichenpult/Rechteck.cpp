/*
 * A rectangle whose far corner is computed in Int128, because X + Breite may exceed 64 bits; hits
 * count the whole area, drawing sets only the four sides.
 */
#include "Rechteck.h"

#include <algorithm>

namespace zeichenpult {

bool Rechteck::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    // Both edges count: X = 10 and Breite = 5 accept x1 from 10 to 15. A negative Breite or Hoehe
    // contains nothing.
    return X <= x1 && Int128{x1} <= Int128{X} + Breite && Y <= y1 && Int128{y1} <= Int128{Y} + Hoehe;
}

void Rechteck::Zeichnen(Matrix& m) const {
    const Int128 x2 = Int128{X} + Breite;
    const Int128 y2 = Int128{Y} + Hoehe;
    // Only the part of each side that can reach the matrix is walked; the rest would be dropped.
    for (Int128 i = std::max<Int128>(X, -1), ende = std::min<Int128>(x2, Matrix::Breite); i <= ende;
         ++i) {
        // X = -1000 and Breite = 2000 walk i from -1 to 400, at most 402 steps.
        m.setzePunktBreit(i, Y);
        m.setzePunktBreit(i, y2);
    }
    for (Int128 j = std::max<Int128>(Y, -1), ende = std::min<Int128>(y2, Matrix::Hoehe); j <= ende;
         ++j) {
        m.setzePunktBreit(X, j);
        m.setzePunktBreit(x2, j);
    }
}

std::string Rechteck::String() const {
    return "Rechteck: " + std::to_string(X) + " " + std::to_string(Y) + " " +
           std::to_string(Breite) + " " + std::to_string(Hoehe);
}

std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                      std::int64_t h) {
    return std::make_unique<Rechteck>(x, y, b, h);
}

}  // namespace zeichenpult
