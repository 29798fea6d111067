#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "Bildtext.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::string bildVon(const Geo& g, std::int64_t x0, std::int64_t y0, std::int64_t b,
                    std::int64_t h) {
    Matrix m = NewMatrix();
    g.Zeichnen(m);
    return Bildtext(m, x0, y0, b, h);
}

int pixelVon(const Geo& g) {
    Matrix m = NewMatrix();
    g.Zeichnen(m);
    return AnzahlGesetzt(m);
}
}  // namespace

TEST(Kreis, RadiusEinsSetztVierPixelOhneMitte) {
    EXPECT_EQ(bildVon(*NewKreis(0, 0, 1), 0, 0, 3, 3),
              ".#.\n"
              "#.#\n"
              ".#.\n");
}

TEST(Kreis, RadiusZweiSetztZwoelfPixel) {
    EXPECT_EQ(bildVon(*NewKreis(5, 5, 2), 4, 4, 7, 7),
              ".......\n"
              "..###..\n"
              ".#...#.\n"
              ".#...#.\n"
              ".#...#.\n"
              "..###..\n"
              ".......\n");
    EXPECT_EQ(pixelVon(*NewKreis(5, 5, 2)), 12);
}

TEST(Kreis, RadiusFuenfIstAchtfachSymmetrisch) {
    EXPECT_EQ(bildVon(*NewKreis(0, 0, 5), 0, 0, 11, 11),
              "...#####...\n"
              "..#.....#..\n"
              ".#.......#.\n"
              "#.........#\n"
              "#.........#\n"
              "#.........#\n"
              "#.........#\n"
              "#.........#\n"
              ".#.......#.\n"
              "..#.....#..\n"
              "...#####...\n");
}

TEST(Kreis, RadiusNullUndNegativ) {
    EXPECT_EQ(bildVon(*NewKreis(7, 8, 0), 6, 7, 3, 3), "...\n.#.\n...\n");
    EXPECT_EQ(pixelVon(*NewKreis(10, 10, -2)), 0);
}

TEST(Kreis, TeilweiseAusserhalbZeichnetNurDasSichtbare) {
    // The circle around (0, 0) with radius 2: only its lower-right quarter is on the board.
    EXPECT_EQ(bildVon(*NewKreis(-2, -2, 2), 0, 0, 4, 4),
              "..#.\n"
              "..#.\n"
              "##..\n"
              "....\n");
    // Hit tests still see the whole circle.
    EXPECT_TRUE(NewKreis(-2, -2, 2)->IstEnthalten(-2, 0));
    EXPECT_TRUE(NewKreis(-2, -2, 2)->IstEnthalten(-1, -1));
}

TEST(Kreis, TrefferTest) {
    struct Fall {
        std::int64_t x, y, r, px, py;
        bool treffer;
    };
    const Fall faelle[] = {
        {0, 0, 5, 5, 5, true},   // centre
        {0, 0, 5, 10, 5, true},  // on the boundary
        {0, 0, 5, 5, 0, true},   // on the boundary
        {0, 0, 5, 9, 9, false},  // 4^2 + 4^2 > 25
        {0, 0, 5, 8, 9, true},   // 3^2 + 4^2 = 25
        {0, 0, 5, 11, 5, false},
        {10, 10, -2, 8, 8, true},  // a negative radius still answers for its circle
        {10, 10, -2, 10, 8, true},
        {10, 10, -2, 11, 8, false},
        {3, 3, 0, 3, 3, true},
        {3, 3, 0, 4, 3, false},
        // Far apart in 64 bits: the squares exceed 64 bits and must not wrap around.
        {kMin, kMin, 0, kMax, kMax, false},
        {0, 0, kMax, kMax, kMax, true},
        {kMax, kMax, kMax, kMin, kMin, false},
        {kMin, 0, kMax, -1, kMax, true},
        {kMin, 0, kMax, kMax, kMax, false},
        {-kMax, -kMax, kMax, 0, 0, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(NewKreis(f.x, f.y, f.r)->IstEnthalten(f.px, f.py), f.treffer)
            << f.x << " " << f.y << " " << f.r << " at " << f.px << "," << f.py;
    }
}

TEST(Linie, DiagonaleGleicheDeltasLaufenVertikalUndDiagonal) {
    EXPECT_EQ(bildVon(*NewLinie(0, 0, 3, 3), 0, 0, 4, 4),
              "#...\n"
              ".#..\n"
              "..#.\n"
              "...#\n");
}

TEST(Linie, RichtungBestimmtDieMittlerenPixel) {
    EXPECT_EQ(bildVon(*NewLinie(0, 0, 4, 1), 0, 0, 5, 2),
              "###..\n"
              "...##\n");
    EXPECT_EQ(bildVon(*NewLinie(4, 1, -4, -1), 0, 0, 5, 2),
              "##...\n"
              "..###\n");
}

TEST(Linie, SteilUndRueckwaerts) {
    EXPECT_EQ(bildVon(*NewLinie(1, 0, 1, 4), 0, 0, 3, 5),
              ".#.\n"
              ".#.\n"
              ".#.\n"
              "..#\n"
              "..#\n");
    EXPECT_EQ(bildVon(*NewLinie(4, 0, -4, 2), 0, 0, 5, 3),
              "...##\n"
              ".##..\n"
              "#....\n");
}

TEST(Linie, LaengeNullSetztNurDenStart) {
    EXPECT_EQ(bildVon(*NewLinie(2, 2, 0, 0), 1, 1, 3, 3), "...\n.#.\n...\n");
}

TEST(Linie, WirdAmRandAbgeschnitten) {
    EXPECT_EQ(bildVon(*NewLinie(-2, 0, 4, 0), 0, 0, 4, 1), "###.\n");
    EXPECT_EQ(pixelVon(*NewLinie(390, 495, 20, 20)), 5);
}

TEST(Linie, TrefferTestNachbarschaft) {
    struct Fall {
        std::int64_t x, y, b, h, px, py;
        bool treffer;
    };
    const Fall faelle[] = {
        {0, 0, 4, 0, 2, 1, true},  {0, 0, 4, 0, 2, 2, false},  {0, 0, 4, 0, 5, 0, true},
        {0, 0, 4, 0, 6, 0, false}, {0, 0, 4, 0, -1, -1, true}, {0, 0, 4, 0, -2, 0, false},
        {0, 0, 3, 3, 2, 0, true},  {0, 0, 3, 3, 3, 0, false},  {0, 0, 3, 3, 4, 4, true},
        {0, 0, 3, 3, 5, 5, false}, {5, 5, 0, 0, 6, 6, true},   {5, 5, 0, 0, 7, 5, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(NewLinie(f.x, f.y, f.b, f.h)->IstEnthalten(f.px, f.py), f.treffer)
            << f.x << " " << f.y << " " << f.b << " " << f.h << " at " << f.px << "," << f.py;
    }
}

TEST(Rechteck, ZeichnetNurDenUmriss) {
    EXPECT_EQ(bildVon(*NewRechteck(1, 1, 4, 2), 0, 0, 7, 5),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
}

TEST(Rechteck, NullUndNegativeAusdehnung) {
    EXPECT_EQ(bildVon(*NewRechteck(10, 10, 0, 0), 9, 9, 3, 3), "...\n.#.\n...\n");
    // A negative width skips the horizontal sides, a negative height the vertical ones.
    EXPECT_EQ(bildVon(*NewRechteck(10, 10, -3, 2), 6, 9, 6, 5),
              "......\n"
              ".#..#.\n"
              ".#..#.\n"
              ".#..#.\n"
              "......\n");
    EXPECT_EQ(bildVon(*NewRechteck(10, 10, 3, -2), 9, 7, 6, 5),
              "......\n"
              ".####.\n"
              "......\n"
              ".####.\n"
              "......\n");
    EXPECT_EQ(pixelVon(*NewRechteck(10, 10, -3, -2)), 0);
}

TEST(Rechteck, TrefferTestUeberDieGanzeFlaeche) {
    const auto r = NewRechteck(10, 10, 0, 0);
    EXPECT_TRUE(r->IstEnthalten(10, 10));
    EXPECT_FALSE(r->IstEnthalten(11, 10));
    const auto voll = NewRechteck(2, 3, 4, 5);
    EXPECT_TRUE(voll->IstEnthalten(4, 5));
    EXPECT_TRUE(voll->IstEnthalten(6, 8));
    EXPECT_FALSE(voll->IstEnthalten(7, 8));
    EXPECT_FALSE(voll->IstEnthalten(1, 3));
    for (const auto& negativ :
         {NewRechteck(10, 10, -3, 2), NewRechteck(10, 10, 3, -2), NewRechteck(10, 10, -3, -2)}) {
        for (std::int64_t x = 5; x <= 14; ++x)
            for (std::int64_t y = 7; y <= 13; ++y) EXPECT_FALSE(negativ->IstEnthalten(x, y));
    }
    // The opposite corner lies beyond the 64-bit range; the test must not wrap.
    EXPECT_TRUE(NewRechteck(kMax - 1, 0, kMax, 1)->IstEnthalten(kMax, 1));
    EXPECT_FALSE(NewRechteck(kMax, 0, 1, 1)->IstEnthalten(kMin, 0));
}

TEST(Rechteck, RiesigeAusdehnungWirdAbgeschnitten) {
    Matrix m = NewMatrix();
    NewRechteck(-5, 10, std::int64_t{1} << 50, 20)->Zeichnen(m);
    EXPECT_EQ(AnzahlGesetzt(m), 2 * 400);
    EXPECT_TRUE(m.IstGesetzt(0, 10) && m.IstGesetzt(399, 30));
    EXPECT_FALSE(m.IstGesetzt(0, 11));
}

TEST(Punkt, TrefferNurGenauUndVerschiebenBewegtAlles) {
    const auto p = NewPunkt(5, 6);
    EXPECT_TRUE(p->IstEnthalten(5, 6));
    EXPECT_FALSE(p->IstEnthalten(6, 6));
    EXPECT_FALSE(p->IstEnthalten(5, 7));
    EXPECT_EQ(bildVon(*p, 4, 5, 3, 3), "...\n.#.\n...\n");

    Kreis k(0, 0, 1);
    k.Verschieben(2, 3);
    EXPECT_EQ(bildVon(k, 2, 3, 3, 3), ".#.\n#.#\n.#.\n");
    k.SetX(10);
    k.SetY(20);
    EXPECT_EQ(k.GetX(), 10);
    EXPECT_EQ(k.GetY(), 20);
    EXPECT_TRUE(k.IstEnthalten(11, 21));

    // Moving past the end of the 64-bit range wraps instead of overflowing.
    Punkt q(kMax, kMin);
    q.Verschieben(1, -1);
    EXPECT_EQ(q.X, kMin);
    EXPECT_EQ(q.Y, kMax);
}

TEST(Textform, ZahlenMitBlankGetrennt) {
    EXPECT_EQ(NewKreis(10, 20, 5)->String(), "Kreis: 10 20 5");
    EXPECT_EQ(NewLinie(-1, 2, -3, 4)->String(), "Linie: -1 2 -3 4");
    EXPECT_EQ(NewRechteck(0, 0, 7, -8)->String(), "Rechteck: 0 0 7 -8");
    EXPECT_EQ(NewKreis(kMin, kMax, 0)->String(),
              "Kreis: -9223372036854775808 9223372036854775807 0");
    EXPECT_EQ(NewLinieBis(kMin, 0, kMax, 0)->String(),
              "Linie: -9223372036854775808 0 18446744073709551615 0");
}

TEST(Anker, FormenEnthaltenIhrenPunktUndSindKeiner) {
    Rechteck r(10, 20, 3, 2);
    Linie l(1, 2, 3, 4);
    Kreis k(0, 0, 1);
    const Geo* formen[] = {&r, &l, &k};
    for (const Geo* g : formen) EXPECT_EQ(dynamic_cast<const Punkt*>(g), nullptr);
    // Moving the shape moves its contained anchor, and with it the whole shape.
    r.Verschieben(-10, -20);
    EXPECT_EQ(r.Anker.X, 0);
    EXPECT_EQ(r.Anker.Y, 0);
    EXPECT_EQ(bildVon(r, 0, 0, 5, 4),
              "####.\n"
              "#..#.\n"
              "####.\n"
              ".....\n");
    l.Anker.SetX(kMax);
    l.Verschieben(1, 0);
    EXPECT_EQ(l.GetX(), kMin);
    EXPECT_EQ(l.String(), "Linie: -9223372036854775808 2 3 4");
}

TEST(Linie, EndpunkteWeiterAlsDer64BitBereichBleibenExakt) {
    // From one end of the range to the other along row 7: the extent 2^64 - 1 does not fit into
    // 64 bits. Breite holds it modulo 2^64, so the end point comes back by wrapping, and the
    // line still takes the long way through the whole row of the matrix.
    const auto lang = NewLinieBis(kMin, 7, kMax, 7);
    EXPECT_EQ(lang->Breite, -1);
    EXPECT_EQ(lang->Hoehe, 0);
    EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint64_t>(lang->GetX()) +
                                        static_cast<std::uint64_t>(lang->Breite)),
              kMax);
    EXPECT_EQ(lang->String(), "Linie: -9223372036854775808 7 18446744073709551615 0");
    EXPECT_EQ(pixelVon(*lang), 400);
    EXPECT_TRUE(lang->IstEnthalten(200, 8));

    // The short line with the same stored values goes one step to the left, off the matrix.
    EXPECT_EQ(pixelVon(*NewLinie(kMin, 7, -1, 0)), 0);

    // A copy keeps the long way, and so does writing back the same value.
    Linie kopie = *lang;
    kopie.Breite = -1;
    EXPECT_EQ(pixelVon(kopie), 400);
    kopie.Verschieben(0, 1);
    EXPECT_TRUE(kopie.IstEnthalten(5, 8));
    // Another value makes the extent an ordinary one.
    kopie.Breite = 0;
    EXPECT_EQ(kopie.String(), "Linie: -9223372036854775808 8 0 0");
    EXPECT_EQ(pixelVon(kopie), 0);
    // The long way belongs to the value NewLinieBis stored, whenever Breite holds it.
    kopie.Breite = -1;
    EXPECT_EQ(pixelVon(kopie), 400);

    // Both axes beyond 64 bits, in the negative direction.
    const auto diagonal = NewLinieBis(kMax, kMax, kMin, kMin);
    EXPECT_EQ(diagonal->Breite, 1);
    EXPECT_EQ(diagonal->Hoehe, 1);
    EXPECT_EQ(diagonal->String(),
              "Linie: 9223372036854775807 9223372036854775807 -18446744073709551615 "
              "-18446744073709551615");
    EXPECT_EQ(pixelVon(*diagonal), 400);
    // Extents that fit are the plain differences.
    const auto kurz = NewLinieBis(kMin, 0, -1, 5);
    EXPECT_EQ(kurz->Breite, kMax);
    EXPECT_EQ(kurz->Hoehe, 5);
}
