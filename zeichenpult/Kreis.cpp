/*
 * Tests and draws a circle stored as the top-left corner of its bounding box plus a radius, so
 * both methods first derive the centre as (X + Radius, Y + Radius). Drawing walks one eighth of
 * the outline and mirrors it into the matrix, and containment compares squared distances.
 */
#include "Kreis.h"

namespace zeichenpult {

namespace {
// The range test comes before the narrowing, so a wide coordinate off the board is dropped instead
// of wrapping onto a cell.
void setzeBreit(Matrix& m, Int128 x, Int128 y) {
    if (x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe) {
        m.setzePunkt(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
    }
}

void setSymetricPixelCirle(Int128 x, Int128 y, Int128 x0, Int128 y0, Matrix& m) {
    setzeBreit(m, x0 + x, y0 + y);
    setzeBreit(m, x0 - x, y0 + y);
    setzeBreit(m, x0 + x, y0 - y);
    setzeBreit(m, x0 - x, y0 - y);
    setzeBreit(m, x0 + y, y0 + x);
    setzeBreit(m, x0 - y, y0 + x);
    setzeBreit(m, x0 + y, y0 - x);
    setzeBreit(m, x0 - y, y0 - x);
}
}  // namespace

bool Kreis::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    // The centre and the differences can exceed 64 bits; their squares need the unsigned range.
    const Int128 cx = Int128{X} + Radius;
    const Int128 cy = Int128{Y} + Radius;
    const Int128 dx = cx - x1;
    const Int128 dy = cy - y1;
    __extension__ typedef unsigned __int128 U128;
    const U128 ax = static_cast<U128>(dx < 0 ? -dx : dx);
    const U128 ay = static_cast<U128>(dy < 0 ? -dy : dy);
    const U128 ar = static_cast<U128>(Radius < 0 ? -Int128{Radius} : Int128{Radius});
    const U128 rr = ar * ar;
    // |d| <= 2^64, so d^2 fits unless |d| is exactly 2^64; beyond the radius a difference is a miss.
    if (ax > ar || ay > ar) return false;
    const U128 xx = ax * ax;
    const U128 yy = ay * ay;
    // The rim counts as inside: with radius 5, an offset of (3, 4) passes because 16 <= 25 - 9.
    return xx <= rr && yy <= rr - xx;
}

void Kreis::Zeichnen(Matrix& m) const {
    const Int128 x0 = Int128{X} + Radius;
    const Int128 y0 = Int128{Y} + Radius;
    // The midpoint decision value is scaled by four to stay an integer. Radius 3 starts at -7 and
    // visits (0, 3), (1, 3) and (2, 2). A negative radius never enters the loop and draws nothing.
    Int128 dHat = 5 - 4 * Int128{Radius};
    Int128 x = 0;
    Int128 y = Radius;
    while (y >= x) {
        setSymetricPixelCirle(x, y, x0, y0, m);
        if (dHat > 0) {
            dHat = dHat + 8 * x - 8 * y + 20;
            y = y - 1;
        } else {
            dHat = dHat + 8 * x + 12;
        }
        x = x + 1;
    }
}

std::string Kreis::String() const {
    return "Kreis: " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Radius);
}

std::unique_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius) {
    return std::make_unique<Kreis>(x, y, radius);
}

}  // namespace zeichenpult
