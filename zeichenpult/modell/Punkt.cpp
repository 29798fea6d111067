/*
 * A point hits and draws exactly one cell; a move is summed in 128 bits before it returns to 64,
 * so the addition itself cannot overflow.
 */
#include "modell/Punkt.h"

#include "modell/Breitzahl.h"

namespace zeichenpult::intern {

void Punkt::Verschieben(std::int64_t x, std::int64_t y) {
    X = umlaufend(Int128{X} + x);
    Y = umlaufend(Int128{Y} + y);
}

bool Punkt::IstEnthalten(std::int64_t x, std::int64_t y) const { return x == X && y == Y; }

void Punkt::Zeichnen(Matrix& m) const { m.setzePunkt(X, Y); }

std::unique_ptr<Punkt> NewPunkt(std::int64_t x, std::int64_t y) {
    return std::make_unique<Punkt>(x, y);
}

}  // namespace zeichenpult::intern
