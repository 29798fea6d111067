#pragma once

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace zeichenpult {

// A circle; the anchor is the top-left corner of its bounding square, the centre lies at
// (X + Radius, Y + Radius).
class Kreis : public Ankerform, public detail::Blockplatz<ZP_FREMD> {
public:
    std::int64_t Radius = 0;

    Kreis(std::int64_t x, std::int64_t y, std::int64_t radius) : Ankerform(x, y), Radius(radius) {}

private:
    std::int32_t zpArt() const override { return ZP_KREIS; }
    zp_werte zpWerte() const override { return zp_werte{Anker.X, Anker.Y, Radius, 0, {}}; }
    zp_form* zpAbgeben(bool behalten) noexcept override {
        if (typeid(*this) != typeid(Kreis)) return nullptr;
        return zp_feldform_neu(this, ZP_KREIS, &Anker.X, &Radius, nullptr, nullptr, behalten);
    }
};

inline std::unique_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius) {
    return std::make_unique<Kreis>(x, y, radius);
}

}  // namespace zeichenpult
