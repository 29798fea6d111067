#pragma once

// The board's rasterisation done the plain way: every step of the midpoint and Bresenham loops
// and every pixel of a rectangle's sides, with no clipping of the loops. The shapes' own code
// skips what cannot reach the matrix; tests and fuzz targets hold it against these loops.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "modell/Breitzahl.h"
#include "modell/Geo.h"
#include "modell/Kreis.h"
#include "modell/Linienlauf.h"
#include "modell/Matrix.h"
#include "modell/Rechteck.h"

namespace referenz {

using zeichenpult::intern::Int128;
using zeichenpult::intern::Matrix;
using U128 = zeichenpult::intern::UInt128;

inline void setze(Matrix& m, Int128 x, Int128 y) {
    if (x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe) {
        m.setzePunkt(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
    }
}

// A state of the midpoint loop: the step x, its y and the decision value.
struct KreisZustand {
    Int128 x;
    Int128 y;
    Int128 dHat;
};

// Runs the midpoint loop of the circle with centre (x0, y0) from state z while y >= x, for at
// most `schritte` steps.
inline void kreisLaufen(Int128 x0, Int128 y0, KreisZustand z, Int128 schritte, Matrix& m) {
    Int128 x = z.x, y = z.y, dHat = z.dHat;
    for (Int128 n = 0; y >= x && n < schritte; ++n) {
        setze(m, x0 + x, y0 + y);
        setze(m, x0 - x, y0 + y);
        setze(m, x0 + x, y0 - y);
        setze(m, x0 - x, y0 - y);
        setze(m, x0 + y, y0 + x);
        setze(m, x0 - y, y0 + x);
        setze(m, x0 + y, y0 - x);
        setze(m, x0 - y, y0 - x);
        if (dHat > 0) {
            dHat = dHat + 8 * x - 8 * y + 20;
            y = y - 1;
        } else {
            dHat = dHat + 8 * x + 12;
        }
        x = x + 1;
    }
}

inline KreisZustand kreisAnfang(std::int64_t radius) { return {0, radius, 5 - 4 * Int128{radius}}; }

// The whole loop; takes time proportional to the radius.
inline void kreisZeichnen(const zeichenpult::intern::Kreis& k, Matrix& m) {
    kreisLaufen(Int128{k.GetX()} + k.Radius, Int128{k.GetY()} + k.Radius, kreisAnfang(k.Radius),
                std::numeric_limits<Int128>::max(), m);
}

// A state of Bresenham's loop: the pixel after `t` steps and the error term.
struct LinienZustand {
    Int128 t;
    Int128 x;
    Int128 y;
    Int128 err;
};

// The fixed quantities of a line's loop.
struct LinienLauf {
    Int128 pdx, pdy, ddx, ddy, slow, fast;
};

inline Int128 sgn(Int128 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

inline LinienLauf linienLauf(const zeichenpult::intern::Linienlauf& l) {
    const Int128 incx = sgn(l.Breite), incy = sgn(l.Hoehe);
    const Int128 adx = l.Breite < 0 ? -l.Breite : l.Breite;
    const Int128 ady = l.Hoehe < 0 ? -l.Hoehe : l.Hoehe;
    if (adx > ady) return {incx, 0, incx, incy, ady, adx};
    return {0, incy, incx, incy, adx, ady};
}

inline LinienZustand linienAnfang(const zeichenpult::intern::Linienlauf& l) {
    return {0, l.X, l.Y, linienLauf(l).fast / 2};
}

// Visits the pixels from state z on, up to step `bis` (clipped to the line's end); stops early
// when besuche returns true, and returns whether it did.
template <class Besuch>
bool linieLaufen(const zeichenpult::intern::Linienlauf& l, LinienZustand z, Int128 bis,
                 Besuch&& besuche) {
    const LinienLauf w = linienLauf(l);
    if (bis > w.fast) bis = w.fast;
    if (besuche(z.x, z.y)) return true;
    for (Int128 t = z.t; t < bis; ++t) {
        z.err = z.err - w.slow;
        if (z.err < 0) {
            z.err = z.err + w.fast;
            z.x += w.ddx;
            z.y += w.ddy;
        } else {
            z.x += w.pdx;
            z.y += w.pdy;
        }
        if (besuche(z.x, z.y)) return true;
    }
    return false;
}

inline void linieZeichnen(const zeichenpult::intern::Linienlauf& l, Matrix& m) {
    linieLaufen(l, linienAnfang(l), std::numeric_limits<Int128>::max(), [&](Int128 x, Int128 y) {
        setze(m, x, y);
        return false;
    });
}

inline bool linieEnthaelt(const zeichenpult::intern::Linienlauf& l, std::int64_t x1,
                          std::int64_t y1) {
    return linieLaufen(l, linienAnfang(l), std::numeric_limits<Int128>::max(),
                       [&](Int128 x, Int128 y) {
                           return x - 1 <= x1 && x1 <= x + 1 && y - 1 <= y1 && y1 <= y + 1;
                       });
}

// Both sides of each pair in full; takes time proportional to the extents.
inline void rechteckZeichnen(const zeichenpult::intern::Rechteck& r, Matrix& m) {
    const Int128 x = r.GetX(), y = r.GetY();
    const Int128 x2 = x + r.Breite, y2 = y + r.Hoehe;
    for (Int128 i = x; i <= x2; ++i) {
        setze(m, i, y);
        setze(m, i, y2);
    }
    for (Int128 j = y; j <= y2; ++j) {
        setze(m, x, j);
        setze(m, x2, j);
    }
}

// The loops entered part-way, in the state their invariants fix, for shapes of any size.

// floor(sqrt(n)) by bisection, independent of the shapes' own arithmetic.
inline U128 wurzel(U128 n) {
    U128 lo = 0, hi = U128{1} << 64;  // sqrt(n) < 2^64 <= hi
    while (hi - lo > 1) {
        const U128 mitte = lo + (hi - lo) / 2;
        if (mitte * mitte <= n)
            lo = mitte;
        else
            hi = mitte;
    }
    return lo;
}

// The midpoint loop's state at step a, from its invariant dHat = 4 (a + 1)^2 + (2 y - 1)^2 - 4 R^2
// with y the largest value whose midpoint (a, y - 1/2) is not outside the circle.
inline KreisZustand kreisZustandBei(std::int64_t r, std::int64_t a) {
    const U128 n = 4 * static_cast<U128>(r) * static_cast<U128>(r) -
                   4 * static_cast<U128>(a) * static_cast<U128>(a);
    Int128 lo = 0, hi = r;  // the largest y in [0, r] with (2 y - 1)^2 <= n, or 0
    while (lo < hi) {
        const Int128 mitte = lo + (hi - lo + 1) / 2;
        const U128 u = 2 * static_cast<U128>(mitte) - 1;
        if (u * u <= n)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    const U128 u = lo > 0 ? 2 * static_cast<U128>(lo) - 1 : 1;  // |2 y - 1|
    const U128 q = u * u;
    const Int128 abstand = q >= n ? static_cast<Int128>(q - n) : -static_cast<Int128>(n - q);
    return {a, lo, 8 * Int128{a} + 4 + abstand};
}

// The loop's state after t steps from err = err0 - t * slow + fast * k with err in [0, fast).
// Only for extents below 2^64, where t * slow fits 128 bits.
inline LinienZustand linienZustandBei(const zeichenpult::intern::Linienlauf& l, Int128 t) {
    const LinienLauf w = linienLauf(l);
    if (w.fast == 0) return linienAnfang(l);
    const U128 fast = static_cast<U128>(w.fast), slow = static_cast<U128>(w.slow);
    const U128 err0 = fast / 2, ts = static_cast<U128>(t) * slow;
    const U128 k = ts <= err0 ? 0 : (ts - err0 + fast - 1) / fast;
    const U128 err = err0 + k * fast - ts;
    const bool schnellIstX = w.pdx != 0;
    const Int128 kk = static_cast<Int128>(k);
    const Int128 x = l.X + w.ddx * (schnellIstX ? t : kk);
    const Int128 y = l.Y + w.ddy * (schnellIstX ? kk : t);
    return {t, x, y, static_cast<Int128>(err)};
}

// The full loop's pixels for a line of any length: the loop is entered 300 steps before its fast
// coordinate reaches the matrix and run until it has left it.
inline Matrix linieUmsBrett(const zeichenpult::intern::Linienlauf& l) {
    const LinienLauf w = linienLauf(l);
    const bool schnellIstX = w.pdx != 0;
    const Int128 start = schnellIstX ? l.X : l.Y;
    const Int128 inc = schnellIstX ? w.pdx : w.pdy;
    const Int128 grenze = schnellIstX ? Matrix::Breite : Matrix::Hoehe;
    Int128 von = 0, bis = 0;
    if (inc > 0) {
        von = -start;
        bis = grenze - 1 - start;
    } else if (inc < 0) {
        von = start - (grenze - 1);
        bis = start;
    }
    von = std::max<Int128>(von - 300, 0);
    Matrix m = zeichenpult::intern::NewMatrix();
    if (von > w.fast || bis < 0) return m;
    linieLaufen(l, linienZustandBei(l, von), bis + 1, [&](Int128 x, Int128 y) {
        setze(m, x, y);
        return false;
    });
    return m;
}

// Inside the matrix but off its edge, every pixel of a line near (x, y) is on the matrix, so the
// hit test must agree with the drawn picture there.
inline bool nachbarGesetzt(const Matrix& m, std::int64_t x, std::int64_t y) {
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            if (m.IstGesetzt(x + dx, y + dy)) return true;
    return false;
}

// The set pixels, found with memchr: far faster than a loop over all, under sanitizers too.
inline std::vector<std::pair<std::int64_t, std::int64_t>> gesetztePixel(const Matrix& m) {
    std::vector<std::pair<std::int64_t, std::int64_t>> punkte;
    // The flags are one contiguous block of bytes, 1 for a set pixel.
    const auto* anfang = reinterpret_cast<const unsigned char*>(&m.Punkte);
    const auto* ende = anfang + sizeof m.Punkte;
    for (const unsigned char* p = anfang; p < ende; ++p) {
        p = static_cast<const unsigned char*>(
            std::memchr(p, 1, static_cast<std::size_t>(ende - p)));
        if (p == nullptr) break;
        const std::int64_t i = p - anfang;
        punkte.push_back({i / Matrix::Hoehe, i % Matrix::Hoehe});
    }
    return punkte;
}

}  // namespace referenz
