#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modell/Breitzahl.h"
#include "modell/Linie.h"
#include "modell/Matrix.h"

namespace zeichenpult::intern {

// A line with any extent up to the ends of the 128-bit range, drawn and hit-tested like the
// board's lines: Bresenham's walk, visiting only the steps that can reach the matrix or the point
// asked about. A Linie draws through it with its exact extent.
//
// A Linie made by NewLinieBis between two points 2^63 or more apart along an axis keeps its end
// points exact: its Breite (or Hoehe) then holds the extent modulo 2^64, so that X + Breite,
// wrapping around, is still the end point, and the line remembers that it spans the long way:
// whenever Breite (or Hoehe) holds the value NewLinieBis stored there. Any other value is an
// ordinary extent.
class Linienlauf {
public:
    std::int64_t X = 0;
    std::int64_t Y = 0;
    Int128 Breite = 0;
    Int128 Hoehe = 0;

    Linienlauf(std::int64_t x, std::int64_t y, Int128 b, Int128 h)
        : X(x), Y(y), Breite(b), Hoehe(h) {}
    // The line with its exact extent.
    explicit Linienlauf(const Linie& l);

    bool IstEnthalten(std::int64_t x, std::int64_t y) const;
    void Zeichnen(Matrix& m) const;
    // "Linie: X Y Breite Hoehe".
    std::string String() const;

    // The Linie from (x, y) to the end point (x2, y2), exact for any two points: NewLinieBis.
    static std::unique_ptr<Linie> LinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                           std::int64_t y2);

private:
    static Int128 exakt(std::int64_t wert, const Linie::Langer& lang);
};

}  // namespace zeichenpult::intern
