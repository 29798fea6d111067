#pragma once

#include <zeichenpult/Ausdehnungsform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace zeichenpult {

// A rectangle outline; the anchor is the top-left corner, the opposite one (X + Breite, Y + Hoehe).
// It is hit on the whole area with its border, nowhere for a negative extent.
class Rechteck : public Ausdehnungsform {
public:
    Rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Rechteck(detail::Griff(zp_rechteck_neu(x, y, b, h))) {}
    Rechteck(const Rechteck& r) : Rechteck(detail::Griff(zp_form_kopie(r.zpForm()))) {}
    Rechteck& operator=(const Rechteck& r) {
        Ausdehnungsform::operator=(r);
        return *this;
    }

private:
    friend struct detail::Zugang;
    Rechteck(detail::Blockbau bau, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Rechteck(detail::Griff(zp_rechteck_im_block(bau.raum, x, y, b, h))) {}
    explicit Rechteck(detail::Griff g) : Ausdehnungsform(std::move(g)) {}
    zp_form* zpAbgeben() noexcept override {
        return typeid(*this) == typeid(Rechteck) ? zpUebergeben() : nullptr;
    }
};

inline std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                             std::int64_t h) {
    return detail::Zugang::imBlock<Rechteck>(ZP_RECHTECK, x, y, b, h);
}

}  // namespace zeichenpult
