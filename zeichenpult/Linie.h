#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Punkt.h"

namespace zeichenpult {

// A line from its anchor to (X + Breite, Y + Hoehe), drawn with Bresenham's method.
// The extent is kept wider than 64 bits: a line between two 64-bit points can span 2^64.
class Linie : public Punkt {
public:
    Int128 Breite = 0;
    Int128 Hoehe = 0;

    Linie(std::int64_t x, std::int64_t y, Int128 b, Int128 h) : Punkt(x, y), Breite(b), Hoehe(h) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const override;
};

std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
// The line from (x, y) to (x2, y2), with its exact extent.
std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);

// Decimal text of a wide integer.
std::string ToString(Int128 v);

}  // namespace zeichenpult
