#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modell/Ausdehnungsform.h"

namespace zeichenpult::intern {

// A rectangle outline; the anchor is the top-left corner, the opposite one (X + Breite, Y + Hoehe).
class Rechteck : public Ausdehnungsform {
public:
    using Ausdehnungsform::Ausdehnungsform;

    // The whole area with its border; nothing for a negative extent.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const override;
};

std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                      std::int64_t h);

}  // namespace zeichenpult::intern
