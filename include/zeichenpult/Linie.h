#pragma once

#include <zeichenpult/Ausdehnungsform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace zeichenpult {

// A line from its anchor to the end point (X + Breite, Y + Hoehe), drawn with Bresenham's method.
// Breite and Hoehe are the signed extent. It is hit within one pixel of a pixel it sets, on the
// matrix or beyond it; its text is "Linie: X Y Breite Hoehe", with the exact extent.
class Linie : public Ausdehnungsform {
public:
    Linie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Linie(detail::Griff(zp_linie_neu(x, y, b, h))) {}
    Linie(const Linie& l) : Linie(detail::Griff(zp_form_kopie(l.zpForm()))) {}
    Linie& operator=(const Linie& l) {
        Ausdehnungsform::operator=(l);
        return *this;
    }

private:
    friend struct detail::Zugang;
    friend std::unique_ptr<Linie> NewLinieBis(std::int64_t, std::int64_t, std::int64_t,
                                              std::int64_t);
    Linie(detail::Blockbau bau, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Linie(detail::Griff(zp_linie_im_block(bau.raum, x, y, b, h))) {}
    explicit Linie(detail::Griff g) : Ausdehnungsform(std::move(g)) {}
    zp_form* zpAbgeben() noexcept override {
        return typeid(*this) == typeid(Linie) ? zpUebergeben() : nullptr;
    }
};

// The line from (x, y) with the signed extent b, h: its end point is (x + b, y + h).
inline std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b,
                                       std::int64_t h) {
    return detail::Zugang::imBlock<Linie>(ZP_LINIE, x, y, b, h);
}
// The line from (x, y) to the end point (x2, y2), exact for any two points.
inline std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                          std::int64_t y2) {
    return std::unique_ptr<Linie>(new Linie(detail::Griff(zp_linie_bis_neu(x, y, x2, y2))));
}

}  // namespace zeichenpult
