#pragma once

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>

namespace zeichenpult {

// A shape given by its anchor and a signed extent: the opposite point lies at
// (X + Breite, Y + Hoehe). Lines and rectangles are such shapes.
class Ausdehnungsform : public Ankerform, public detail::Blockplatz<ZP_FREMD> {
public:
    Ausdehnungsform(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ankerform(x, y), Breite(b), Hoehe(h) {}

    // Negative along x: the opposite point lies left of the anchor.
    std::int64_t Breite = 0;
    // Negative along y: the opposite point lies above the anchor.
    std::int64_t Hoehe = 0;

private:
    std::int32_t zpArt() const override { return ZP_RECHTECK; }
    zp_werte zpWerte() const override { return zp_werte{Anker.X, Anker.Y, Breite, Hoehe, {}}; }
};

}  // namespace zeichenpult
