#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modell/Ankerform.h"

namespace zeichenpult::intern {

// A circle; the anchor is the top-left corner of its bounding square, the centre lies at
// (X + Radius, Y + Radius).
class Kreis : public Ankerform {
public:
    std::int64_t Radius = 0;

    Kreis(std::int64_t x, std::int64_t y, std::int64_t radius) : Ankerform(x, y), Radius(radius) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const override;
};

std::unique_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius);

}  // namespace zeichenpult::intern
