#pragma once

#include <cstdint>
#include <memory>

#include "modell/Geo.h"

namespace zeichenpult::intern {

// A point; also the anchor that every other shape contains.
class Punkt : public Geo {
public:
    std::int64_t X = 0;
    std::int64_t Y = 0;

    Punkt() = default;
    Punkt(std::int64_t x, std::int64_t y) : X(x), Y(y) {}

    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    // Wraps around at the ends of the 64-bit range instead of overflowing.
    void Verschieben(std::int64_t x, std::int64_t y) override;
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
};

std::unique_ptr<Punkt> NewPunkt(std::int64_t x, std::int64_t y);

}  // namespace zeichenpult::intern
