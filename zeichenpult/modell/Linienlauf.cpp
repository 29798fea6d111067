#include "modell/Linienlauf.h"

namespace zeichenpult::intern {

namespace {
Int128 sgn(Int128 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// |v| without overflow, also for the most negative value.
UInt128 betrag(Int128 v) {
    return v < 0 ? UInt128{0} - static_cast<UInt128>(v) : static_cast<UInt128>(v);
}

struct QuotientUndRest {
    UInt128 quotient;
    UInt128 rest;
};

// floor((a * b + c) / d) and its remainder, for 0 < d <= 2^127 and a quotient below 2^128. The
// product needs up to 192 bits, so it is formed from 64-bit halves and divided bit by bit.
QuotientUndRest teileBreit(std::uint64_t a, UInt128 b, UInt128 c, UInt128 d) {
    const UInt128 maske = ~std::uint64_t{0};
    const UInt128 p0 = a * (b & maske), p1 = a * (b >> 64);
    const UInt128 mitte = (p0 >> 64) + (p1 & maske);
    UInt128 unten = (p0 & maske) | (mitte << 64);
    UInt128 oben = (p1 >> 64) + (mitte >> 64);
    unten += c;
    if (unten < c) ++oben;
    UInt128 quotient = 0, rest = 0;
    for (int i = 191; i >= 0; --i) {
        const UInt128 bit = i >= 128 ? (oben >> (i - 128)) & 1 : (unten >> i) & 1;
        // The remainder stays below d <= 2^127, so doubling it cannot overflow.
        rest = (rest << 1) | bit;
        quotient <<= 1;
        if (rest >= d) {
            rest -= d;
            quotient |= 1;
        }
    }
    return {quotient, rest};
}

// Bresenham's walk in closed form. After t steps the fast coordinate has moved t times, and
// err = err0 - t * slow + fast * k, where k counts the diagonal steps so far. Every step leaves
// err in [0, fast), which fixes k = ceil((t * slow - err0) / fast); with err0 <= fast - 1 the
// numerator t * slow + (fast - 1 - err0) is never negative, and err = fast - 1 - its remainder.
// So the walk can start at any step and needs to visit only the steps that can matter. The
// extents are at most 2^127, the magnitude of a 128-bit value.
class Lauf {
public:
    explicit Lauf(const Linienlauf& l) {
        const UInt128 adx = betrag(l.Breite), ady = betrag(l.Hoehe);
        schnellIstX = adx > ady;
        schnell = schnellIstX ? adx : ady;
        langsam = schnellIstX ? ady : adx;
        err0 = schnell / 2;
        schnellStart = schnellIstX ? l.X : l.Y;
        langsamStart = schnellIstX ? l.Y : l.X;
        schnellInc = schnellIstX ? sgn(l.Breite) : sgn(l.Hoehe);
        langsamInc = schnellIstX ? sgn(l.Hoehe) : sgn(l.Breite);
    }

    // Steps 0 .. schnell; the pixel after step t sits at schnellStart + schnellInc * t.
    UInt128 schnell = 0;
    bool schnellIstX = false;

    // The steps t (clipped to 0 .. schnell) whose fast coordinate lies in [von, bis].
    bool schritteIn(Int128 von, Int128 bis, Int128& t1, Int128& t2) const {
        if (schnellInc < 0) {
            t1 = schnellStart - bis;
            t2 = schnellStart - von;
        } else {
            // A line of length zero has no direction; its only step 0 is tested like any other.
            t1 = von - schnellStart;
            t2 = bis - schnellStart;
        }
        if (t1 < 0) t1 = 0;
        if (t2 < 0 || static_cast<UInt128>(t1) > schnell) return false;
        if (static_cast<UInt128>(t2) > schnell) t2 = static_cast<Int128>(schnell);
        return t1 <= t2;
    }

    // Visits the pixels of steps t1 .. t2 in order, as (fast, slow) coordinates.
    template <class Besuch>
    void laufe(Int128 t1, Int128 t2, Besuch&& besuche) const {
        UInt128 k = 0, err = 0;
        if (schnell > 0) {
            // t1 < 2^64 - 1: the matrix and every target lie that close to a 64-bit start.
            const auto qr =
                teileBreit(static_cast<std::uint64_t>(t1), langsam, schnell - 1 - err0, schnell);
            k = qr.quotient;
            err = schnell - 1 - qr.rest;
        }
        for (Int128 t = t1;; ++t) {
            besuche(schnellStart + schnellInc * t,
                    langsamStart + langsamInc * static_cast<Int128>(k));
            if (t == t2) break;
            // The plain step: err -= slow; when that goes negative, add fast and step diagonally.
            if (err < langsam) {
                err += schnell - langsam;
                ++k;
            } else {
                err -= langsam;
            }
        }
    }

private:
    UInt128 langsam = 0;
    UInt128 err0 = 0;
    Int128 schnellStart = 0;
    Int128 langsamStart = 0;
    Int128 schnellInc = 0;
    Int128 langsamInc = 0;
};
}  // namespace

bool Linienlauf::IstEnthalten(std::int64_t x1, std::int64_t y1) const {
    // Only the at most three steps whose fast coordinate is within one of the target's can
    // have the target in their 3 x 3 neighbourhood.
    const Lauf lauf(*this);
    const Int128 ziel = lauf.schnellIstX ? x1 : y1;
    const Int128 zielLangsam = lauf.schnellIstX ? y1 : x1;
    Int128 t1, t2;
    if (!lauf.schritteIn(ziel - 1, ziel + 1, t1, t2)) return false;
    bool treffer = false;
    lauf.laufe(t1, t2, [&](Int128, Int128 s) {
        treffer = treffer || (s - 1 <= zielLangsam && zielLangsam <= s + 1);
    });
    return treffer;
}

void Linienlauf::Zeichnen(Matrix& m) const {
    // Only the steps whose fast coordinate lies on the matrix can set a pixel.
    const Lauf lauf(*this);
    const Int128 grenze = lauf.schnellIstX ? Matrix::Breite : Matrix::Hoehe;
    Int128 t1, t2;
    if (!lauf.schritteIn(0, grenze - 1, t1, t2)) return;
    lauf.laufe(t1, t2, [&](Int128 f, Int128 s) {
        m.setzePunkt(geklemmt(lauf.schnellIstX ? f : s), geklemmt(lauf.schnellIstX ? s : f));
    });
}

namespace {
// Decimal text of a wide integer.
std::string text(Int128 v) {
    UInt128 rest = betrag(v);
    std::string ziffern;
    do {
        ziffern.insert(ziffern.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    return v < 0 ? "-" + ziffern : ziffern;
}
}  // namespace

std::string Linienlauf::String() const {
    return "Linie: " + std::to_string(X) + " " + std::to_string(Y) + " " + text(Breite) + " " +
           text(Hoehe);
}

Linienlauf::Linienlauf(const Linie& l)
    : X(l.Anker.X),
      Y(l.Anker.Y),
      Breite(exakt(l.Breite, l.langeBreite)),
      Hoehe(exakt(l.Hoehe, l.langeHoehe)) {}

std::unique_ptr<Linie> Linienlauf::LinieBis(std::int64_t x, std::int64_t y, std::int64_t x2,
                                            std::int64_t y2) {
    const Int128 b = Int128{x2} - x;
    const Int128 h = Int128{y2} - y;
    auto l = std::make_unique<Linie>(x, y, umlaufend(b), umlaufend(h));
    if (!passt64(b)) l->langeBreite = {true, l->Breite};
    if (!passt64(h)) l->langeHoehe = {true, l->Hoehe};
    return l;
}

Int128 Linienlauf::exakt(std::int64_t wert, const Linie::Langer& lang) {
    if (!lang.Aktiv || lang.Wert != wert) return wert;
    // The long way round: the extent lies 2^64 from the stored value, on the other side of zero.
    constexpr Int128 umlauf = Int128{1} << 64;
    return wert < 0 ? wert + umlauf : wert - umlauf;
}

}  // namespace zeichenpult::intern
