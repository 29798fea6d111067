#pragma once

#include <zeichenpult/Ausdehnungsform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace zeichenpult {

// A rectangle outline; the anchor is the top-left corner, the opposite one (X + Breite, Y + Hoehe).
// It is hit on the whole area with its border, nowhere for a negative extent.
class Rechteck : public Ausdehnungsform {
public:
    Rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ausdehnungsform(x, y, b, h) {}

private:
    zp_form* zpAbgeben(bool behalten) noexcept override {
        if (typeid(*this) != typeid(Rechteck)) return nullptr;
        return zp_feldform_neu(this, ZP_RECHTECK, &Anker.X, &Breite, nullptr, nullptr, behalten);
    }
};

inline std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                             std::int64_t h) {
    return std::make_unique<Rechteck>(x, y, b, h);
}

}  // namespace zeichenpult
