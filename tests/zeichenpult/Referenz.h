#pragma once

// The board's rasterisation done the plain way: every step of the midpoint and Bresenham loops
// and every pixel of a rectangle's sides, with no clipping of the loops. The shapes' own code
// skips what cannot reach the matrix; tests and fuzz targets hold it against these loops.

#include <cstdint>
#include <limits>

#include "Geo.h"
#include "Kreis.h"
#include "Linie.h"
#include "Matrix.h"
#include "Rechteck.h"

namespace referenz {

using zeichenpult::Int128;
using zeichenpult::Matrix;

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
inline void kreisZeichnen(const zeichenpult::Kreis& k, Matrix& m) {
    kreisLaufen(Int128{k.X} + k.Radius, Int128{k.Y} + k.Radius, kreisAnfang(k.Radius),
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

inline LinienLauf linienLauf(const zeichenpult::Linie& l) {
    const Int128 incx = sgn(l.Breite), incy = sgn(l.Hoehe);
    const Int128 adx = l.Breite < 0 ? -l.Breite : l.Breite;
    const Int128 ady = l.Hoehe < 0 ? -l.Hoehe : l.Hoehe;
    if (adx > ady) return {incx, 0, incx, incy, ady, adx};
    return {0, incy, incx, incy, adx, ady};
}

inline LinienZustand linienAnfang(const zeichenpult::Linie& l) {
    return {0, l.X, l.Y, linienLauf(l).fast / 2};
}

// Visits the pixels from state z on, up to step `bis` (clipped to the line's end); stops early
// when besuche returns true, and returns whether it did.
template <class Besuch>
bool linieLaufen(const zeichenpult::Linie& l, LinienZustand z, Int128 bis, Besuch&& besuche) {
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

inline void linieZeichnen(const zeichenpult::Linie& l, Matrix& m) {
    linieLaufen(l, linienAnfang(l), std::numeric_limits<Int128>::max(), [&](Int128 x, Int128 y) {
        setze(m, x, y);
        return false;
    });
}

inline bool linieEnthaelt(const zeichenpult::Linie& l, std::int64_t x1, std::int64_t y1) {
    return linieLaufen(l, linienAnfang(l), std::numeric_limits<Int128>::max(),
                       [&](Int128 x, Int128 y) {
                           return x - 1 <= x1 && x1 <= x + 1 && y - 1 <= y1 && y1 <= y + 1;
                       });
}

// Both sides of each pair in full; takes time proportional to the extents.
inline void rechteckZeichnen(const zeichenpult::Rechteck& r, Matrix& m) {
    const Int128 x2 = Int128{r.X} + r.Breite, y2 = Int128{r.Y} + r.Hoehe;
    for (Int128 i = r.X; i <= x2; ++i) {
        setze(m, i, r.Y);
        setze(m, i, y2);
    }
    for (Int128 j = r.Y; j <= y2; ++j) {
        setze(m, r.X, j);
        setze(m, x2, j);
    }
}

}  // namespace referenz
