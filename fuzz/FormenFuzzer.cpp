// Draws one shape with fuzzer-chosen 64-bit values and asks its hit test about fuzzer-chosen
// points. Drawing and hit tests must stay within the matrix and be bounded by it whatever the
// values; their results are held against the full loops wherever those can run.
//
// Input: a kind byte (point, circle, line, rectangle), a variant byte, then values of nine bytes
// each: a selector (any value, near the matrix, a power of two give or take a little, or an end
// of the range) and eight little-endian bytes. Missing bytes read as zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "Referenz.h"
#include "modell/Breitzahl.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Linienlauf.h"
#include "modell/Matrix.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Shapes up to this size are also drawn by the full loops.
constexpr Int128 kleinGenug = 20000;

class Leser {
public:
    Leser(const std::uint8_t* d, std::size_t n) : daten(d), rest(n) {}

    std::uint8_t byte() {
        if (rest == 0) return 0;
        --rest;
        return *daten++;
    }

    std::int64_t wert() {
        const std::uint8_t art = byte();
        std::uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w |= std::uint64_t{byte()} << (8 * i);
        switch (art % 4) {
            case 0:
                return static_cast<std::int64_t>(w);
            case 1:
                return static_cast<std::int64_t>(w % 2201) - 700;
            case 2: {
                const std::int64_t p = std::int64_t{1} << (w % 63);
                const std::int64_t etwas = static_cast<std::int64_t>((w >> 8) % 2001) - 1000;
                return ((art & 4) != 0 ? -p : p) + etwas;
            }
            default: {
                const std::int64_t enden[] = {kMin, kMin + 1, kMax, kMax - 1, 0, -1, 1};
                return enden[w % 7];
            }
        }
    }

    bool leer() const { return rest == 0; }

private:
    const std::uint8_t* daten;
    std::size_t rest;
};

void pruefe(bool ok, const char* was, const std::string& form) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", was, form.c_str());
        std::abort();
    }
}

// The picture drawn and the one expected. As globals they are guarded by the address
// sanitizer's redzones like heap blocks, without a large allocation per input.
Matrix istBild, sollBild;

Matrix& leer(Matrix& m) {
    m = NewMatrix();
    return m;
}

// Only for values well inside the 128-bit range.
Int128 betrag(Int128 v) { return v < 0 ? -v : v; }

// Whether |v| <= g, for any v.
bool hoechstens(Int128 v, Int128 g) { return -g <= v && v <= g; }

void kreis(Leser& l) {
    const std::int64_t x = l.wert(), y = l.wert(), r = l.wert();
    const Kreis k(x, y, r);
    Matrix& ist = leer(istBild);
    k.Zeichnen(ist);
    if (hoechstens(r, kleinGenug)) {
        Matrix& soll = leer(sollBild);
        referenz::kreisZeichnen(k, soll);
        pruefe(ist == soll, "Kreis anders als die Schleife", k.String());
    } else {
        // Every pixel must be one the loop sets: with a = min(|dx|, |dy|) and b = max, b is the
        // loop's y at step a.
        const Int128 x0 = Int128{x} + r, y0 = Int128{y} + r;
        for (const auto& [px, py] : referenz::gesetztePixel(ist)) {
            const Int128 dx = betrag(px - x0), dy = betrag(py - y0);
            const Int128 a = dx < dy ? dx : dy, b = dx < dy ? dy : dx;
            pruefe(b <= r && referenz::kreisZustandBei(r, static_cast<std::int64_t>(a)).y == b,
                   "Kreispixel nicht von der Schleife", k.String());
        }
    }
    while (!l.leer()) (void)k.IstEnthalten(l.wert(), l.wert());
}

void linie(Leser& l, std::uint8_t variante) {
    std::int64_t x = l.wert(), y = l.wert();
    Int128 b, h;
    // A short line with the same pixels near the matrix, where one is known.
    std::optional<Linienlauf> vorbild;
    switch (variante % 4) {
        case 0: {  // between two 64-bit points, as the surface makes it
            const std::int64_t x2 = l.wert(), y2 = l.wert();
            b = Int128{x2} - x;
            h = Int128{y2} - y;
            // The board's line between them keeps the exact extent behind its 64-bit face.
            const Linienlauf exakt(*NewLinieBis(x, y, x2, y2));
            pruefe(exakt.Breite == b && exakt.Hoehe == h, "Linie verliert ihre Ausdehnung",
                   exakt.String());
            break;
        }
        case 1:
            b = l.wert();
            h = l.wert();
            break;
        case 2:  // any extent a caller can store
            b = Int128{l.wert()} * l.wert();
            h = Int128{l.wert()} * l.wert();
            if ((variante & 8) != 0) b = std::numeric_limits<Int128>::min();
            if ((variante & 16) != 0) h = std::numeric_limits<Int128>::max();
            break;
        default: {
            // A short direction (b', h') scaled by an even n so that it spans at least 3000
            // steps, and by an even m from n up to about 2^116. With an even fast extent err starts
            // at exactly half of it, so the diagonal steps depend only on the ratio of the extents:
            // both lines set the same pixels as far as the shorter one reaches.
            x %= 2000;
            y %= 2000;
            const std::int64_t bk = l.wert() % 1001, hk = l.wert() % 1001;
            const auto oben = static_cast<std::uint64_t>(l.wert());
            const auto unten = static_cast<std::uint64_t>(l.wert());
            const std::int64_t schnell = std::max(bk < 0 ? -bk : bk, hk < 0 ? -hk : hk);
            const std::int64_t n = schnell == 0 ? 2 : 2 * (1500 / schnell + 1);
            const referenz::U128 bits = (referenz::U128{oben} << 64) | unten;
            const Int128 m = n + 2 * static_cast<Int128>(bits >> 13);
            b = m * bk;
            h = m * hk;
            vorbild.emplace(x, y, Int128{n} * bk, Int128{n} * hk);
        }
    }
    const Linienlauf li(x, y, b, h);
    Matrix& ist = leer(istBild);
    li.Zeichnen(ist);
    const bool klein = hoechstens(b, kleinGenug) && hoechstens(h, kleinGenug);
    const Int128 unter64Bit = (Int128{1} << 64) - 1;
    if (klein) {
        Matrix& soll = leer(sollBild);
        referenz::linieZeichnen(li, soll);
        pruefe(ist == soll, "Linie anders als die Schleife", li.String());
    } else if (vorbild) {
        Matrix& soll = leer(sollBild);
        referenz::linieZeichnen(*vorbild, soll);
        pruefe(ist == soll, "Linie anders als ihr kurzes Vorbild", li.String());
    } else if (hoechstens(b, unter64Bit) && hoechstens(h, unter64Bit)) {
        pruefe(ist == referenz::linieUmsBrett(li), "Linie anders als die Schleife am Brett",
               li.String());
    }
    while (!l.leer()) {
        const std::int64_t qx = l.wert(), qy = l.wert();
        const bool treffer = li.IstEnthalten(qx, qy);
        if (klein) {
            pruefe(treffer == referenz::linieEnthaelt(li, qx, qy), "Treffertest der Linie",
                   li.String());
        } else if (vorbild && hoechstens(Int128{qx} - x, 2900) &&
                   hoechstens(Int128{qy} - y, 2900)) {
            // The pixels within one of such a point are among the first 3000 of both lines.
            pruefe(treffer == referenz::linieEnthaelt(*vorbild, qx, qy),
                   "Treffertest anders als beim kurzen Vorbild", li.String());
        } else if (qx >= 1 && qx < Matrix::Breite - 1 && qy >= 1 && qy < Matrix::Hoehe - 1) {
            // Near such a point every pixel of the line lies on the matrix.
            pruefe(treffer == referenz::nachbarGesetzt(ist, qx, qy), "Treffertest gegen das Bild",
                   li.String());
        }
    }
}

void rechteck(Leser& l) {
    const Rechteck r(l.wert(), l.wert(), l.wert(), l.wert());
    Matrix& ist = leer(istBild);
    r.Zeichnen(ist);
    // Sides beyond the matrix can be moved to just beyond it without changing the picture.
    const auto klemme = [](Int128 v, Int128 grenze) {
        return v < -1 ? -1 : (v > grenze ? grenze : v);
    };
    const Int128 x1 = klemme(r.GetX(), Matrix::Breite),
                 x2 = klemme(Int128{r.GetX()} + r.Breite, Matrix::Breite);
    const Int128 y1 = klemme(r.GetY(), Matrix::Hoehe),
                 y2 = klemme(Int128{r.GetY()} + r.Hoehe, Matrix::Hoehe);
    const Rechteck nah(static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y1),
                       static_cast<std::int64_t>(x2 - x1), static_cast<std::int64_t>(y2 - y1));
    Matrix& soll = leer(sollBild);
    referenz::rechteckZeichnen(nah, soll);
    pruefe(ist == soll, "Rechteck anders als die Schleife", r.String());
    while (!l.leer()) (void)r.IstEnthalten(l.wert(), l.wert());
}

void punkt(Leser& l) {
    const Punkt p(l.wert(), l.wert());
    Matrix& ist = leer(istBild);
    p.Zeichnen(ist);
    while (!l.leer()) (void)p.IstEnthalten(l.wert(), l.wert());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    Leser l(daten, groesse);
    const std::uint8_t art = l.byte();
    const std::uint8_t variante = l.byte();
    switch (art % 4) {
        case 0:
            punkt(l);
            break;
        case 1:
            kreis(l);
            break;
        case 2:
            linie(l, variante);
            break;
        default:
            rechteck(l);
    }
    return 0;
}
