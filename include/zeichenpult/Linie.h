#pragma once

#include <zeichenpult/Ausdehnungsform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace zeichenpult {

// A line from its anchor to the end point (X + Breite, Y + Hoehe), drawn with Bresenham's method.
// Breite and Hoehe are the signed extent. It is hit within one pixel of a pixel it sets, on the
// matrix or beyond it; its text is "Linie: X Y Breite Hoehe", with the exact extent.
class Linie : public Ausdehnungsform {
public:
    Linie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ausdehnungsform(x, y, b, h) {}

private:
    friend struct detail::Zugang;
    friend std::unique_ptr<Linie> NewLinieBis(std::int64_t, std::int64_t, std::int64_t,
                                              std::int64_t);
    // What NewLinieBis notes for end points too far apart for the extent alone.
    zp_langform zpLang{};

    std::int32_t zpArt() const override { return ZP_LINIE; }
    zp_werte zpWerte() const override { return zp_werte{Anker.X, Anker.Y, Breite, Hoehe, zpLang}; }
    zp_form* zpAbgeben(bool behalten) noexcept override {
        if (typeid(*this) != typeid(Linie)) return nullptr;
        return zp_feldform_neu(this, ZP_LINIE, &Anker.X, &Breite, &zpLang, nullptr, behalten);
    }
};

// The line from (x, y) with the signed extent b, h: its end point is (x + b, y + h).
inline std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b,
                                       std::int64_t h) {
    return std::make_unique<Linie>(x, y, b, h);
}

// The line from (x, y) to the end point (x2, y2), exact for any two points.
inline std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                          std::int64_t y2) {
    zp_werte w{};
    zp_linie_bis_werte(x, y, x2, y2, &w);
    auto l = std::make_unique<Linie>(w.x, w.y, w.a, w.b);
    l->zpLang = w.lang;
    return l;
}

}  // namespace zeichenpult
