#pragma once

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <utility>

namespace zeichenpult {

// A shape given by its anchor and a signed extent: the opposite point lies at
// (X + Breite, Y + Hoehe). Lines and rectangles are such shapes.
class Ausdehnungsform : public Ankerform {
public:
    Ausdehnungsform(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ausdehnungsform(detail::Griff(zp_rechteck_neu(x, y, b, h))) {}
    Ausdehnungsform(const Ausdehnungsform& a)
        : Ausdehnungsform(detail::Griff(zp_form_kopie(a.zpForm()))) {}
    Ausdehnungsform& operator=(const Ausdehnungsform& a) {
        Ankerform::operator=(a);
        if (zp_form_art(zpForm()) != zp_form_art(a.zpForm())) {
            Breite = a.Breite;
            Hoehe = a.Hoehe;
        }
        return *this;
    }

    // Negative along x: the opposite point lies left of the anchor.
    std::int64_t& Breite;
    // Negative along y: the opposite point lies above the anchor.
    std::int64_t& Hoehe;

protected:
    explicit Ausdehnungsform(detail::Griff g)
        : Ausdehnungsform(std::move(g), detail::Felder(g.h())) {}
    Ausdehnungsform(detail::Griff&& g, const detail::Felder& f)
        : Ankerform(std::move(g), f),
          Breite(f.feld(ZP_FELD_BREITE)),
          Hoehe(f.feld(ZP_FELD_HOEHE)) {}
};

}  // namespace zeichenpult
