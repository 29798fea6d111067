#pragma once

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace zeichenpult {

// A circle; the anchor is the top-left corner of its bounding square, the centre lies at
// (X + Radius, Y + Radius).
class Kreis : public Ankerform {
public:
    std::int64_t& Radius;

    Kreis(std::int64_t x, std::int64_t y, std::int64_t radius)
        : Kreis(detail::Griff(zp_kreis_neu(x, y, radius))) {}
    Kreis(const Kreis& k) : Kreis(detail::Griff(zp_form_kopie(k.zpForm()))) {}
    Kreis& operator=(const Kreis& k) {
        Ankerform::operator=(k);
        return *this;
    }

private:
    friend struct detail::Zugang;
    Kreis(detail::Blockbau b, std::int64_t x, std::int64_t y, std::int64_t radius)
        : Kreis(detail::Griff(zp_kreis_im_block(b.raum, x, y, radius))) {}
    explicit Kreis(detail::Griff g) : Kreis(std::move(g), detail::Felder(g.h())) {}
    Kreis(detail::Griff&& g, const detail::Felder& f)
        : Ankerform(std::move(g), f), Radius(f.feld(ZP_FELD_RADIUS)) {}
    zp_form* zpAbgeben() noexcept override {
        return typeid(*this) == typeid(Kreis) ? zpUebergeben() : nullptr;
    }
};

inline std::unique_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius) {
    return detail::Zugang::imBlock<Kreis>(ZP_KREIS, x, y, radius);
}

}  // namespace zeichenpult
