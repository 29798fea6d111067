/*
 * A one-cell shape: moving shifts its coordinates, a hit needs the exact cell, and cells outside
 * the matrix are dropped by setzePunkt.
 */
#include "Punkt.h"

namespace zeichenpult {

namespace {
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b) {
    // Signed overflow would be undefined; the unsigned sum wraps, so maximum + 1 becomes minimum.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
}  // namespace

void Punkt::Verschieben(std::int64_t x, std::int64_t y) {
    X = wrappingAdd(X, x);
    Y = wrappingAdd(Y, y);
}

bool Punkt::IstEnthalten(std::int64_t x, std::int64_t y) const { return x == X && y == Y; }

void Punkt::Zeichnen(Matrix& m) const { m.setzePunkt(X, Y); }

std::unique_ptr<Punkt> NewPunkt(std::int64_t x, std::int64_t y) {
    return std::make_unique<Punkt>(x, y);
}

}  // namespace zeichenpult
