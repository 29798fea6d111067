#pragma once

#include <cstdint>

#include "modell/Ankerform.h"

namespace zeichenpult::intern {

// A shape given by its anchor and a signed extent: the opposite point lies at
// (X + Breite, Y + Hoehe). Lines and rectangles are such shapes and take this constructor over
// as theirs.
class Ausdehnungsform : public Ankerform {
public:
    Ausdehnungsform(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ankerform(x, y), Breite(b), Hoehe(h) {}

    // Negative along x: the opposite point lies left of the anchor.
    std::int64_t Breite = 0;
    // Negative along y: the opposite point lies above the anchor.
    std::int64_t Hoehe = 0;
};

}  // namespace zeichenpult::intern
