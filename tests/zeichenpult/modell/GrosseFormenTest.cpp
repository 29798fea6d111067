// Shapes drawn by visiting only what can reach the matrix must set exactly the pixels of the full
// midpoint and Bresenham loops (Referenz.h), however large they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Bildtext.h"
#include "Referenz.h"
#include "flaeche/Malflaeche.h"
#include "modell/Breitzahl.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Linienlauf.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {
using referenz::U128;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t hoch(int n) { return std::int64_t{1} << n; }

// Any shape, or a line of any 128-bit extent.
template <class Form>
Matrix gezeichnet(const Form& g) {
    Matrix m = NewMatrix();
    g.Zeichnen(m);
    return m;
}

// Pixels that differ, as text, so a failure shows where.
std::string unterschied(const Matrix& ist, const Matrix& soll) {
    std::string text;
    int n = 0;
    for (std::int64_t x = 0; x < Matrix::Breite; ++x)
        for (std::int64_t y = 0; y < Matrix::Hoehe; ++y)
            if (ist.IstGesetzt(x, y) != soll.IstGesetzt(x, y) && n++ < 8)
                text += "(" + std::to_string(x) + "," + std::to_string(y) +
                        (ist.IstGesetzt(x, y) ? ") zu viel " : ") fehlt ");
    return text;
}

// The picture the surface holds after one drawing operation.
template <class Zeichne>
Matrix ueberDieMalflaeche(Zeichne&& zeichne) {
    auto flaeche = NewMalflaeche();
    zeichne(*flaeche);
    return flaeche->GetMatrix();
}

// Values from the whole 64-bit range, with the ends and the board's surroundings well represented.
class Zufall {
public:
    explicit Zufall(std::uint64_t saat) : gen(saat) {}
    std::int64_t zwischen(std::int64_t von, std::int64_t bis) {
        return std::uniform_int_distribution<std::int64_t>(von, bis)(gen);
    }
    std::int64_t beliebig() {
        switch (zwischen(0, 5)) {
            case 0: {
                const std::int64_t ecken[] = {kMin, kMin + 1, kMax,     kMax - 1,
                                              0,    -1,       hoch(62), -hoch(62)};
                return ecken[zwischen(0, 7)];
            }
            case 1:
                return zwischen(-1000, 1500);
            case 2:
                return (zwischen(0, 1) ? 1 : -1) *
                       (hoch(static_cast<int>(zwischen(10, 62))) + zwischen(-1000, 1000));
            default:
                return zwischen(kMin, kMax);
        }
    }

private:
    std::mt19937_64 gen;
};

// Checks the hit test against the picture near every set pixel and at random points.
void trefferWieBild(const Linienlauf& l, const Matrix& bild, Zufall& z) {
    std::vector<std::pair<std::int64_t, std::int64_t>> punkte;
    for (const auto& [x, y] : referenz::gesetztePixel(bild))
        for (int i = 0; i < 3; ++i)
            punkte.push_back({x + z.zwischen(-2, 2), y + z.zwischen(-2, 2)});
    for (int i = 0; i < 100; ++i) punkte.push_back({z.zwischen(1, 398), z.zwischen(1, 498)});
    for (const auto& [x, y] : punkte) {
        if (x < 1 || x > Matrix::Breite - 2 || y < 1 || y > Matrix::Hoehe - 2) continue;
        ASSERT_EQ(l.IstEnthalten(x, y), referenz::nachbarGesetzt(bild, x, y))
            << l.String() << " bei (" << x << ", " << y << ")";
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Circles

TEST(GrosserKreis, GleichDerSchleifeFuerKleineRadien) {
    // Every radius up to 2500, with the centre inside, across each edge and beyond a corner.
    const std::int64_t lagen[][2] = {{200, 250},  {-300, 250}, {700, 250}, {200, -900},
                                     {200, 1400}, {-50, 560},  {415, -20}};
    for (std::int64_t r = -3; r <= 2500; ++r) {
        const auto& lage = lagen[static_cast<std::size_t>(r + 3) % std::size(lagen)];
        const Kreis k(lage[0] - r, lage[1] - r, r);
        Matrix soll = NewMatrix();
        referenz::kreisZeichnen(k, soll);
        const Matrix ist = gezeichnet(k);
        ASSERT_TRUE(ist == soll) << k.String() << ": " << unterschied(ist, soll);
    }
}

TEST(GrosserKreis, GleichDerSchleifeFuerZufaelligeKreise) {
    Zufall z(20240611);
    for (int i = 0; i < 3000; ++i) {
        const std::int64_t r = z.zwischen(0, 9) == 0 ? z.zwischen(-5, 20) : z.zwischen(0, 6000);
        const Kreis k(z.zwischen(-r - 600, 1000), z.zwischen(-r - 600, 1100), r);
        Matrix soll = NewMatrix();
        referenz::kreisZeichnen(k, soll);
        const Matrix ist = gezeichnet(k);
        ASSERT_TRUE(ist == soll) << k.String() << ": " << unterschied(ist, soll);
    }
}

TEST(GrosserKreis, ScheitelRiesigerKreiseWieDerAnfangDerSchleife) {
    // Near a vertex only the first steps of the loop can reach the matrix (further on, every
    // symmetric pixel is more than 500 away), so the loop's first 2000 steps give the picture.
    struct Fall {
        std::int64_t r;
        Int128 x0, y0;
    };
    std::vector<Fall> faelle;
    for (const std::int64_t r :
         {hoch(40), hoch(40) + 3, hoch(50) + 12345, hoch(62), kMax - 1, kMax}) {
        faelle.push_back({r, 200, Int128{30} + r});  // top vertex at (200, 30)
        faelle.push_back({r, Int128{20} + r, 250});  // left vertex at (20, 250)
        if (r <= hoch(62)) {
            faelle.push_back({r, 200, 470 - r});  // bottom vertex at (200, 470)
            faelle.push_back({r, 380 - r, 250});  // right vertex at (380, 250)
        }
    }
    for (const Fall& f : faelle) {
        const auto ax = static_cast<std::int64_t>(f.x0 - f.r);
        const auto ay = static_cast<std::int64_t>(f.y0 - f.r);
        const Matrix ist = ueberDieMalflaeche([&](Malflaeche& m) { m.NeuerKreis(ax, ay, f.r); });
        Matrix soll = NewMatrix();
        referenz::kreisLaufen(f.x0, f.y0, referenz::kreisAnfang(f.r), 2000, soll);
        ASSERT_TRUE(ist == soll) << NewKreis(ax, ay, f.r)->String() << ": "
                                 << unterschied(ist, soll);
        // While x^2 < R the midpoint never drops, so each vertex is a straight run of pixels.
        EXPECT_EQ(AnzahlGesetzt(ist), f.x0 == 200 ? 400 : 500);
    }
}

TEST(GrosserKreis, AchtelgrenzeRiesigerKreiseWieDieSchleife) {
    // The centre sits about R / sqrt(2) from (200, 250) along both axes, so the part of the
    // circle around 45 degrees, where the loop ends, crosses the matrix. The loop is entered from
    // its invariant 1500 steps earlier and run past the matrix; the shape enters it elsewhere.
    struct Fall {
        std::int64_t r;
        int sx, sy;
    };
    std::vector<Fall> faelle = {{hoch(40), 1, 1},          {hoch(40) + 1, -1, 1},
                                {hoch(50) + 12345, 1, -1}, {hoch(62), -1, -1},
                                {3 * hoch(60) + 7, 1, 1},  {kMax, -1, -1},
                                {kMax - 12345, -1, -1},    {5000, 1, 1}};
    Zufall z(77);
    for (int i = 0; i < 40; ++i)
        faelle.push_back(
            {z.zwischen(hoch(12), hoch(62)), z.zwischen(0, 1) ? 1 : -1, z.zwischen(0, 1) ? 1 : -1});
    for (const Fall& f : faelle) {
        const auto d = static_cast<std::int64_t>(
            referenz::wurzel(static_cast<U128>(f.r) * static_cast<U128>(f.r) / 2));
        const Int128 x0 = 200 + z.zwischen(-30, 30) - Int128{f.sx} * d;
        const Int128 y0 = 250 + z.zwischen(-30, 30) - Int128{f.sy} * d;
        const Int128 ax = x0 - f.r, ay = y0 - f.r;
        if (ax < kMin || ay < kMin) continue;  // the anchor must be a 64-bit point
        const Kreis k(static_cast<std::int64_t>(ax), static_cast<std::int64_t>(ay), f.r);
        const Matrix ist = gezeichnet(k);
        Matrix soll = NewMatrix();
        referenz::kreisLaufen(x0, y0, referenz::kreisZustandBei(f.r, d - 1500), 3000, soll);
        ASSERT_TRUE(ist == soll) << k.String() << ": " << unterschied(ist, soll);
        EXPECT_GT(AnzahlGesetzt(ist), 100) << k.String();
    }
}

TEST(GrosserKreis, BeliebigeWerte) {
    // Any 64-bit circle: no undefined behaviour, and every pixel is one the midpoint rule can
    // choose, |dx^2 + dy^2 - R^2| <= max(|dx|, |dy|). Circles whose arc passes a point of the
    // matrix must show some of it.
    Zufall z(4711);
    for (int i = 0; i < 3000; ++i) {
        std::int64_t ax, ay, r;
        const bool durchsBrett = i % 2 == 0;
        if (durchsBrett) {
            r = z.zwischen(0, 3) == 0 ? kMax - z.zwischen(0, 1000) : z.zwischen(0, kMax);
            const long double winkel = static_cast<long double>(z.zwischen(0, 1 << 20)) /
                                       (1 << 20) * 6.28318530717958647692L;
            const long double px = static_cast<long double>(z.zwischen(50, 350));
            const long double py = static_cast<long double>(z.zwischen(50, 450));
            const long double cx = px - r * std::cos(winkel), cy = py - r * std::sin(winkel);
            const long double grenze = 9.2e18L;
            if (std::fabs(cx - r) > grenze || std::fabs(cy - r) > grenze) continue;
            ax = static_cast<std::int64_t>(cx - r);
            ay = static_cast<std::int64_t>(cy - r);
        } else {
            ax = z.beliebig();
            ay = z.beliebig();
            r = z.beliebig();
        }
        const Kreis k(ax, ay, r);
        const Matrix ist = gezeichnet(k);
        const Int128 x0 = Int128{ax} + r, y0 = Int128{ay} + r;
        for (const auto& [x, y] : referenz::gesetztePixel(ist)) {
            const Int128 dx = x - x0, dy = y - y0;
            const U128 ux = static_cast<U128>(dx < 0 ? -dx : dx);
            const U128 uy = static_cast<U128>(dy < 0 ? -dy : dy);
            const U128 summe = ux * ux + uy * uy, rr = static_cast<U128>(r) * static_cast<U128>(r);
            const U128 abweichung = summe > rr ? summe - rr : rr - summe;
            ASSERT_LE(abweichung, std::max(ux, uy)) << k.String() << " bei " << x << "," << y;
        }
        if (durchsBrett) {
            EXPECT_GT(AnzahlGesetzt(ist), 0) << k.String();
        }
        // The hit test takes any point.
        (void)k.IstEnthalten(z.beliebig(), z.beliebig());
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

TEST(GrosseLinie, GleichDerSchleifeFuerZufaelligeLinien) {
    Zufall z(1234);
    for (int i = 0; i < 3000; ++i) {
        std::int64_t b, h;
        switch (i % 4) {
            case 0:  // short, with zero and equal extents often
                b = z.zwischen(-4, 4);
                h = z.zwischen(0, 1) ? b * (z.zwischen(0, 1) ? 1 : -1) : z.zwischen(-4, 4);
                break;
            case 1:  // equal extents, the diagonal case
                b = z.zwischen(-2000, 2000);
                h = z.zwischen(0, 1) ? b : -b;
                break;
            default:
                b = z.zwischen(-3000, 3000);
                h = z.zwischen(-3000, 3000);
        }
        const Linie l(z.zwischen(-700, 1100), z.zwischen(-700, 1200), b, h);
        Matrix soll = NewMatrix();
        referenz::linieZeichnen(Linienlauf(l), soll);
        const Matrix ist = gezeichnet(l);
        ASSERT_TRUE(ist == soll) << l.String() << ": " << unterschied(ist, soll);
        // Hit tests around the start, the end and anywhere near the line, on and off the matrix.
        const Int128 bx[] = {l.GetX(), l.GetX() + b, l.GetX() + b / 2};
        const Int128 by[] = {l.GetY(), l.GetY() + h, l.GetY() + h / 2};
        for (int j = 0; j < 12; ++j) {
            const std::size_t w = static_cast<std::size_t>(z.zwischen(0, 2));
            const auto x = static_cast<std::int64_t>(bx[w] + z.zwischen(-3, 3));
            const auto y = static_cast<std::int64_t>(by[w] + z.zwischen(-3, 3));
            ASSERT_EQ(l.IstEnthalten(x, y), referenz::linieEnthaelt(Linienlauf(l), x, y))
                << l.String() << " bei (" << x << ", " << y << ")";
        }
    }
}

TEST(GrosseLinie, ExtremeEndpunkteWieKurzeLinien) {
    // Lines between the ends of the 64-bit range and short lines that put the same pixels on the
    // matrix: equal extents step diagonally throughout, a zero extent keeps its row or column.
    struct Fall {
        std::int64_t x, y, x2, y2;    // through NeueLinie
        std::int64_t kx, ky, kb, kh;  // the short line
    };
    const Fall faelle[] = {
        {kMin, kMin, kMax, kMax, 0, 0, 450, 450},
        {kMax, kMax, kMin, kMin, 450, 450, -450, -450},
        {kMin, 7, kMax, 7, -5, 7, 410, 0},
        {kMax, 498, kMin, 498, 410, 498, -420, 0},
        {3, kMax, 3, kMin, 3, 600, 0, -700},
        {399, kMin, 399, kMax, 399, -10, 0, 700},
        {kMin, kMax, kMax, kMin, -100, 99, 200, -200},          // x + y = -1 never meets the matrix
        {kMin, kMin + 50, kMax - 50, kMax, -10, 40, 900, 900},  // y = x + 50
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        const Matrix ist =
            ueberDieMalflaeche([&](Malflaeche& m) { m.NeueLinie(f.x, f.y, f.x2, f.y2); });
        const Matrix soll = gezeichnet(*NewLinie(f.kx, f.ky, f.kb, f.kh));
        ASSERT_TRUE(ist == soll) << NewLinieBis(f.x, f.y, f.x2, f.y2)->String() << ": "
                                 << unterschied(ist, soll);
        // The hit test agrees with the short line away from the latter's ends.
        const auto lang = NewLinieBis(f.x, f.y, f.x2, f.y2);
        const auto kurz = NewLinie(f.kx, f.ky, f.kb, f.kh);
        for (std::int64_t x = 1; x < Matrix::Breite - 1; x += 4)
            for (std::int64_t y = 1; y < Matrix::Hoehe - 1; y += 4)
                ASSERT_EQ(lang->IstEnthalten(x, y), kurz->IstEnthalten(x, y))
                    << lang->String() << " bei (" << x << ", " << y << ")";
    }
}

TEST(GrosseLinie, RiesigeVielfacheKurzerLinienWiederholenSie) {
    // A line whose extents are m times (F', S') with F' even starts with err = m F' / 2, so its
    // error term is m times that of the line (F', S') and the pattern of diagonal steps is the
    // same, repeating every F' steps. From -2^62 to 2^62 it must show that pattern on the matrix.
    struct Fall {
        std::int64_t x, y;
        Int128 b, h;
        std::int64_t kx, ky, kb, kh;  // a short line with the same pattern in the same place
    };
    // Fast along x, (F', S') = (8, 3): at x = 0 the huge line has taken 2^62 steps, 2^59 periods,
    // and stands 3 * 2^59 below its start.
    const std::int64_t y1 = 100 - 3 * hoch(59);
    // Fast along -y, (F', S') = (16, 5): after 2^62 - 512 steps, a whole number of periods, it is
    // at y = 512 and has moved 5 (2^58 - 32) to the left.
    const std::int64_t x1 = 200 + 5 * hoch(58) - 160;
    // Fast along +y, (16, 5) again: after 2^62 - 16 steps it is at y = 515, 5 (2^58 - 1) right.
    const std::int64_t x3 = 100 - 5 * (hoch(58) - 1);
    const Int128 m = Int128{1} << 120;
    // A factor with every kind of bit, so the wide products carry between their halves.
    const Int128 m2 = (Int128{0x0ba98765fedcba98} << 60) ^ 0x0123456789abcdef;
    const Fall faelle[] = {
        // Between two 64-bit points, drawn through the surface.
        {-hoch(62), y1, 2 * Int128{hoch(62)}, 3 * hoch(60), 0, 100, 8 * 60, 3 * 60},
        {x1, hoch(62), -5 * hoch(59), -2 * Int128{hoch(62)}, 200, 512, -5 * 40, -16 * 40},
        // Extents far beyond that, up to the ends of the 128-bit range.
        {-hoch(62), y1, 8 * m, 3 * m, 0, 100, 8 * 60, 3 * 60},
        {-hoch(62), y1, 8 * m2, 3 * m2, 0, 100, 8 * 60, 3 * 60},
        {x1, hoch(62), -5 * m2, -16 * m2, 200, 512, -5 * 40, -16 * 40},
        {x1, hoch(62), -5 * 4 * m, -16 * 4 * m, 200, 512, -5 * 40, -16 * 40},
        {hoch(62) + 399, y1, std::numeric_limits<Int128>::min(), 3 * 16 * m, 399, 100, -8 * 60,
         3 * 60},
        {x3, hoch(62) + 499, 5 * 8 * m, std::numeric_limits<Int128>::min(), 100, 515, 5 * 40,
         -16 * 40},
    };
    for (const Fall& f : faelle) {
        const Linienlauf lang(f.x, f.y, f.b, f.h);
        const bool zweiPunkte =
            f.x + f.b >= kMin && f.x + f.b <= kMax && f.y + f.h >= kMin && f.y + f.h <= kMax;
        const Matrix ist = zweiPunkte ? ueberDieMalflaeche([&](Malflaeche& fl) {
            fl.NeueLinie(f.x, f.y, static_cast<std::int64_t>(f.x + f.b),
                         static_cast<std::int64_t>(f.y + f.h));
        })
                                      : gezeichnet(lang);
        const Matrix soll = gezeichnet(*NewLinie(f.kx, f.ky, f.kb, f.kh));
        ASSERT_TRUE(ist == soll) << lang.String() << ": " << unterschied(ist, soll);
        EXPECT_GT(AnzahlGesetzt(ist), 300);
    }

    // Far off the matrix the hit test follows the pattern too: steps 8 q + u of lines with
    // (F', S') = (8, S') look like the short line's steps 8 * 5 + u, shifted by whole periods. The
    // last lines reach x = 2^63 after 2^64 steps, just beyond the points they can be asked about;
    // with S' = 4 that last step is diagonal, so it alone decides some answers.
    struct Lang {
        Linienlauf l;
        std::int64_t s;
    };
    const Lang lange[] = {{Linienlauf(*NewLinieBis(-hoch(62), y1, hoch(62), y1 + 3 * hoch(60))), 3},
                          {Linienlauf(-hoch(62), y1, 8 * m2, 3 * m2), 3},
                          {Linienlauf(kMin, 100 - 3 * hoch(61), 8 * m2, 3 * m2), 3},
                          {Linienlauf(kMin, kMin + 100, 8 * m2, 4 * m2), 4}};
    std::vector<std::int64_t> perioden = {
        1, hoch(20), hoch(58) + 17, hoch(60) - 11, hoch(61) - 5, hoch(61) - 1, hoch(61)};
    Zufall z(2718);
    for (int i = 0; i < 8; ++i) perioden.push_back(z.zwischen(1, hoch(61)));
    for (const auto& [lang, sl] : lange) {
        const auto kurz = NewLinie(0, 100, 8 * 20, sl * 20);
        for (const std::int64_t q : perioden) {
            if (8 * Int128{q} + 44 > lang.Breite) continue;  // the line ends before
            const Int128 dx = lang.X + 8 * Int128{q} - 8 * 5;
            const Int128 dy = lang.Y + sl * Int128{q} - 100 - sl * 5;
            for (std::int64_t u = 37; u <= 83; ++u)
                for (std::int64_t v = 100 + 5 * sl - 3; v <= 100 + 11 * sl + 3; ++v) {
                    if (u + dx > kMax || v + dy > kMax) continue;
                    ASSERT_EQ(lang.IstEnthalten(static_cast<std::int64_t>(u + dx),
                                                static_cast<std::int64_t>(v + dy)),
                              kurz->IstEnthalten(u, v))
                        << lang.String() << ", q = " << q << " bei (" << u << ", " << v << ")";
                }
        }
    }
}

TEST(GrosseLinie, RiesigeLinienWieDieSchleifeAmBrett) {
    // Long lines in all eight directions and lines through random 64-bit points, compared with
    // the full loop entered from its invariant 300 steps before it reaches the matrix.
    std::vector<std::array<std::int64_t, 4>> faelle;
    for (const std::int64_t s : {1, -1})
        for (const std::int64_t t : {1, -1}) {
            faelle.push_back(
                {-s * hoch(62), -t * hoch(61) + 250, s * hoch(62), t * hoch(61) + 250});
            faelle.push_back(
                {-s * hoch(61) + 200, -t * hoch(62), s * hoch(61) + 200, t * hoch(62)});
            faelle.push_back(
                {-s * hoch(62), 260 - t * (hoch(62) / 3), s * hoch(62), 240 + t * (hoch(62) / 7)});
        }
    faelle.push_back({kMin, 0, kMax, 1});
    faelle.push_back({kMax, 1, kMin, 0});
    faelle.push_back({kMin, kMin / 2 + 250, kMax, kMax / 2 + 250});
    faelle.push_back({kMin / 3 + 200, kMin, kMax / 3 + 200, kMax});
    Zufall z(99);
    for (int i = 0; i < 60; ++i) {
        // Through a point of the matrix: the end is the start mirrored there, clamped to 64 bits.
        const std::int64_t ax = z.beliebig(), ay = z.beliebig();
        const Int128 px = z.zwischen(0, 399), py = z.zwischen(0, 499);
        const auto klemme = [](Int128 v) {
            return static_cast<std::int64_t>(std::clamp<Int128>(v, kMin, kMax));
        };
        faelle.push_back({ax, ay, klemme(2 * px - ax), klemme(2 * py - ay)});
    }
    for (int i = 0; i < 20; ++i)
        faelle.push_back({z.beliebig(), z.beliebig(), z.beliebig(), z.beliebig()});

    for (const auto& [x, y, x2, y2] : faelle) {
        const auto l = NewLinieBis(x, y, x2, y2);
        // The bindings are copied in by name: clang 14 cannot capture structured bindings.
        const Matrix ist = ueberDieMalflaeche(
            [x = x, y = y, x2 = x2, y2 = y2](Malflaeche& m) { m.NeueLinie(x, y, x2, y2); });
        const Matrix soll = referenz::linieUmsBrett(Linienlauf(*l));
        ASSERT_TRUE(ist == soll) << l->String() << ": " << unterschied(ist, soll);
        trefferWieBild(Linienlauf(*l), soll, z);
    }
}

TEST(GrosseLinie, BeliebigeWerte) {
    // Any extents a caller can store, including those beyond two 64-bit points: no undefined
    // behaviour, and the hit test matches the picture inside the matrix.
    Zufall z(31337);
    const Int128 int128Max = std::numeric_limits<Int128>::max();
    const Int128 int128Min = std::numeric_limits<Int128>::min();
    for (int i = 0; i < 400; ++i) {
        Int128 b = Int128{z.beliebig()} * (i % 3 == 0 ? Int128{z.beliebig()} : 1);
        Int128 h = Int128{z.beliebig()} * (i % 5 == 0 ? Int128{z.beliebig()} : 1);
        if (i % 17 == 0) b = i % 2 ? int128Max : int128Min;
        if (i % 19 == 0) h = i % 2 ? int128Min : int128Max;
        const Linienlauf l(z.beliebig(), z.beliebig(), b, h);
        const Matrix ist = gezeichnet(l);
        trefferWieBild(l, ist, z);
        for (int j = 0; j < 20; ++j) (void)l.IstEnthalten(z.beliebig(), z.beliebig());
    }
}

// ---------------------------------------------------------------------------------------------
// Rectangles

TEST(GrossesRechteck, GleichDerSchleifeFuerZufaelligeRechtecke) {
    Zufall z(555);
    for (int i = 0; i < 2000; ++i) {
        const Rechteck r(z.zwischen(-900, 1000), z.zwischen(-900, 1100), z.zwischen(-50, 1500),
                         z.zwischen(-50, 1500));
        Matrix soll = NewMatrix();
        referenz::rechteckZeichnen(r, soll);
        const Matrix ist = gezeichnet(r);
        ASSERT_TRUE(ist == soll) << r.String() << ": " << unterschied(ist, soll);
    }
}

TEST(GrossesRechteck, RiesigeRechteckeWieKleine) {
    // Sides beyond the matrix may be moved anywhere beyond it without changing the picture.
    struct Fall {
        std::int64_t x, y, b, h;      // through NeuesRechteck
        std::int64_t kx, ky, kb, kh;  // the small rectangle
    };
    const Fall faelle[] = {
        {-hoch(49), 10, hoch(50), 300, -1, 10, 401, 300},
        {5, -hoch(50), hoch(50), hoch(51), 5, -1, 1000, 600},
        {kMin, kMin, kMax, kMax, -5, -5, 4, 4},
        {kMin, 0, kMax, 499, -5, 0, 4, 499},
        {-1, -1, kMax, kMax, -1, -1, 500, 600},
        {0, 0, kMax, kMax, 0, 0, 1000, 1000},
        {kMax - 10, 3, kMax, 7, 410, 3, 20, 7},
        {10, 10, kMin, 5, 10, 10, -1000, 5},
        {-hoch(62), 20, hoch(62) + 399, hoch(61), -1, 20, 400, 600},
    };
    for (const Fall& f : faelle) {
        const Matrix ist =
            ueberDieMalflaeche([&](Malflaeche& m) { m.NeuesRechteck(f.x, f.y, f.b, f.h); });
        const Matrix soll = gezeichnet(*NewRechteck(f.kx, f.ky, f.kb, f.kh));
        ASSERT_TRUE(ist == soll) << NewRechteck(f.x, f.y, f.b, f.h)->String() << ": "
                                 << unterschied(ist, soll);
    }
    Zufall z(8);
    for (int i = 0; i < 2000; ++i) {
        const Rechteck r(z.beliebig(), z.beliebig(), z.beliebig(), z.beliebig());
        (void)gezeichnet(r);
        (void)r.IstEnthalten(z.beliebig(), z.beliebig());
    }
}
