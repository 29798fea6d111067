#include "Linie.h"

namespace zeichenpult {

namespace {
Int128 sgn(Int128 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The Bresenham walk shared by drawing and the hit test; `besuche` returns true to stop early.
template <class Besuch>
void laufe(const Linie& l, Besuch&& besuche) {
    const Int128 incx = sgn(l.Breite);
    const Int128 incy = sgn(l.Hoehe);
    const Int128 adx = l.Breite < 0 ? -l.Breite : l.Breite;
    const Int128 ady = l.Hoehe < 0 ? -l.Hoehe : l.Hoehe;
    Int128 pdx, pdy, deltaslowdirection, deltafastdirection;
    if (adx > ady) {
        pdx = incx;
        pdy = 0;
        deltaslowdirection = ady;
        deltafastdirection = adx;
    } else {
        pdx = 0;
        pdy = incy;
        deltaslowdirection = adx;
        deltafastdirection = ady;
    }
    const Int128 ddx = incx;
    const Int128 ddy = incy;
    Int128 x = l.X;
    Int128 y = l.Y;
    Int128 err = deltafastdirection / 2;
    if (besuche(x, y)) return;
    for (Int128 t = 0; t < deltafastdirection; ++t) {
        err = err - deltaslowdirection;
        if (err < 0) {
            err = err + deltafastdirection;
            x += ddx;
            y += ddy;
        } else {
            x += pdx;
            y += pdy;
        }
        if (besuche(x, y)) return;
    }
}
}  // namespace

bool Linie::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    bool treffer = false;
    laufe(*this, [&](Int128 x, Int128 y) {
        treffer = x - 1 <= x1 && x1 <= x + 1 && y - 1 <= y1 && y1 <= y + 1;
        return treffer;
    });
    return treffer;
}

void Linie::Zeichnen(Matrix& m) const {
    laufe(*this, [&](Int128 x, Int128 y) {
        if (x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe) {
            m.setzePunkt(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
        }
        return false;
    });
}

std::string Linie::String() const {
    return "Linie: " + std::to_string(X) + " " + std::to_string(Y) + " " + ToString(Breite) + " " +
           ToString(Hoehe);
}

std::string ToString(Int128 v) {
    __extension__ typedef unsigned __int128 U128;
    U128 betrag = v < 0 ? U128{0} - static_cast<U128>(v) : static_cast<U128>(v);
    std::string ziffern;
    do {
        ziffern.insert(ziffern.begin(), static_cast<char>('0' + static_cast<int>(betrag % 10)));
        betrag /= 10;
    } while (betrag != 0);
    return v < 0 ? "-" + ziffern : ziffern;
}

std::unique_ptr<Linie> NewLinie(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    return std::make_unique<Linie>(x, y, b, h);
}

std::unique_ptr<Linie> NewLinieBis(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    return std::make_unique<Linie>(x, y, Int128{x2} - x, Int128{y2} - y);
}

}  // namespace zeichenpult
