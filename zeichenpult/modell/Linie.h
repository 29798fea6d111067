#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modell/Ausdehnungsform.h"

namespace zeichenpult::intern {

class Linienlauf;

// A line from its anchor to the end point (X + Breite, Y + Hoehe), drawn with Bresenham's method.
// Breite and Hoehe are the signed extent.
class Linie : public Ausdehnungsform {
public:
    using Ausdehnungsform::Ausdehnungsform;

    // Within one pixel of a pixel the line sets, on the matrix or beyond it.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    // "Linie: X Y Breite Hoehe", with the exact extent.
    std::string String() const override;

    // What NewLinieBis notes for end points too far apart for the extent alone; the drawing
    // code reads it.
    struct Langer {
        bool Aktiv = false;
        std::int64_t Wert = 0;
    };
    // A line with the long form that NewLinieBis noted for it.
    Linie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h, Langer breite,
          Langer hoehe)
        : Ausdehnungsform(x, y, b, h), langeBreite(breite), langeHoehe(hoehe) {}
    Langer LangeBreite() const { return langeBreite; }
    Langer LangeHoehe() const { return langeHoehe; }

private:
    friend class Linienlauf;
    Langer langeBreite;
    Langer langeHoehe;
};

// The line from (x, y) with the signed extent b, h: its end point is (x + b, y + h).
std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
// The line from (x, y) to the end point (x2, y2), exact for any two points.
std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                   std::int64_t y2);

}  // namespace zeichenpult::intern
