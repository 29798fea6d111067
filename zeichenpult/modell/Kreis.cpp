#include "modell/Kreis.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "modell/Breitzahl.h"

namespace zeichenpult::intern {

namespace {
// floor(sqrt(n)) by Newton's method from a power of two above the root; the iterates fall
// monotonically onto the root.
UInt128 wurzel(UInt128 n) {
    if (n < 2) return n;
    const auto oben = static_cast<std::uint64_t>(n >> 64);
    const int bits =
        oben != 0 ? 64 + std::bit_width(oben) : std::bit_width(static_cast<std::uint64_t>(n));
    UInt128 w = UInt128{1} << ((bits + 1) / 2);
    for (;;) {
        const UInt128 neu = (w + n / w) / 2;
        if (neu >= w) return w;
        w = neu;
    }
}

void setSymetricPixelCirle(Int128 x, Int128 y, Int128 x0, Int128 y0, Matrix& m) {
    m.setzePunkt(geklemmt(x0 + x), geklemmt(y0 + y));
    m.setzePunkt(geklemmt(x0 - x), geklemmt(y0 + y));
    m.setzePunkt(geklemmt(x0 + x), geklemmt(y0 - y));
    m.setzePunkt(geklemmt(x0 - x), geklemmt(y0 - y));
    m.setzePunkt(geklemmt(x0 + y), geklemmt(y0 + x));
    m.setzePunkt(geklemmt(x0 - y), geklemmt(y0 + x));
    m.setzePunkt(geklemmt(x0 + y), geklemmt(y0 - x));
    m.setzePunkt(geklemmt(x0 - y), geklemmt(y0 - x));
}

// The midpoint loop keeps dHat = 4 (x + 1)^2 + (2 y - 1)^2 - 4 R^2: the circle's equation,
// scaled by four, at the midpoint (x + 1, y - 1/2). With N(x) = 4 R^2 - 4 x^2, the y it uses at
// step x is y(x) = (isqrt(N(x)) + 1) / 2, the largest y with (2 y - 1)^2 <= N(x):
// - y(0) = R.
// - dHat <= 0 means (2 y - 1)^2 <= N(x + 1), so y(x + 1) = y, as the loop keeps it.
// - dHat > 0 means y(x + 1) < y. If y >= x + 2, then (2 y - 3)^2 + 4 (x + 1)^2
//   <= (2 y - 1)^2 + 4 x^2 <= 4 R^2, so y(x + 1) = y - 1, as the loop lowers it.
// - If y is x or x + 1 and is lowered, the loop ends, and y(x + 1) < x + 1 as well.
// (N is a multiple of four and (2 y - 1)^2 is odd, so the test never ties.) Hence the loop runs
// exactly for the x with y(x) >= x, and it can be entered at any such x with the state above.
// This runs the plain loop over the steps von .. bis only.
void zeichneSchritte(Int128 von, Int128 bis, std::int64_t radius, Int128 x0, Int128 y0, Matrix& m) {
    const UInt128 zweiR = 2 * static_cast<UInt128>(radius);
    const UInt128 zweiX = 2 * static_cast<UInt128>(von);
    Int128 x = von;
    Int128 y = static_cast<Int128>((wurzel(zweiR * zweiR - zweiX * zweiX) + 1) / 2);
    // The terms reach 2^128, but dHat itself is small: modular arithmetic gives it exactly.
    const UInt128 a = zweiX + 2, c = static_cast<UInt128>(2 * y - 1);
    Int128 dHat = static_cast<Int128>(a * a + c * c - zweiR * zweiR);
    while (y >= x && x <= bis) {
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
}  // namespace

bool Kreis::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    // The centre and the differences can exceed 64 bits; their squares need the unsigned range.
    const Int128 cx = Int128{Anker.X} + Radius;
    const Int128 cy = Int128{Anker.Y} + Radius;
    const Int128 dx = cx - x1;
    const Int128 dy = cy - y1;
    const UInt128 ax = static_cast<UInt128>(dx < 0 ? -dx : dx);
    const UInt128 ay = static_cast<UInt128>(dy < 0 ? -dy : dy);
    const UInt128 ar = static_cast<UInt128>(Radius < 0 ? -Int128{Radius} : Int128{Radius});
    const UInt128 rr = ar * ar;
    // |d| <= 2^64, so d^2 fits unless |d| is exactly 2^64; beyond the radius a difference is a
    // miss.
    if (ax > ar || ay > ar) return false;
    const UInt128 xx = ax * ax;
    const UInt128 yy = ay * ay;
    return xx <= rr && yy <= rr - xx;
}

void Kreis::Zeichnen(Matrix& m) const {
    if (Radius < 0) return;
    const Int128 x0 = Int128{Anker.X} + Radius;
    const Int128 y0 = Int128{Anker.Y} + Radius;
    // Each of the eight symmetric pixels has one coordinate that is x0 + x, x0 - x, y0 + x or
    // y0 - x, so a step x can set a pixel only if x lies in one of these four short ranges.
    struct Bereich {
        Int128 von, bis;
    };
    Bereich bereiche[4] = {
        {-x0, Matrix::Breite - 1 - x0},
        {x0 - (Matrix::Breite - 1), x0},
        {-y0, Matrix::Hoehe - 1 - y0},
        {y0 - (Matrix::Hoehe - 1), y0},
    };
    std::sort(std::begin(bereiche), std::end(bereiche),
              [](const Bereich& a, const Bereich& b) { return a.von < b.von; });
    // Steps before `weiter` are done; overlapping ranges are walked once.
    Int128 weiter = 0;
    for (const Bereich& b : bereiche) {
        const Int128 von = std::max(b.von, weiter);
        const Int128 bis = std::min<Int128>(b.bis, Radius);
        if (von > bis) continue;
        weiter = bis + 1;
        zeichneSchritte(von, bis, Radius, x0, y0, m);
    }
}

std::string Kreis::String() const {
    return "Kreis: " + std::to_string(Anker.X) + " " + std::to_string(Anker.Y) + " " +
           std::to_string(Radius);
}

std::unique_ptr<Kreis> NewKreis(std::int64_t x, std::int64_t y, std::int64_t radius) {
    return std::make_unique<Kreis>(x, y, radius);
}

}  // namespace zeichenpult::intern
