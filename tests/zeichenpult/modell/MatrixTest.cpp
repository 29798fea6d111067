#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <utility>

#include "Bildtext.h"
#include "modell/Matrix.h"

using zeichenpult::intern::Matrix;
using zeichenpult::intern::NewMatrix;

TEST(Matrix, NeueMatrixIstLeerUndUnabhaengig) {
    Matrix a = NewMatrix();
    EXPECT_EQ(AnzahlGesetzt(a), 0);
    a.setzePunkt(3, 4);
    // Writing into one matrix must not reach the base that the next one is copied from.
    EXPECT_EQ(AnzahlGesetzt(NewMatrix()), 0);
    EXPECT_TRUE(a.Punkte[3][4]);
    EXPECT_FALSE(a.Punkte[4][3]);
}

TEST(Matrix, SetzePunktSchneidetAmRandAb) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Fall {
        std::int64_t x, y;
        bool gesetzt;
    };
    const Fall faelle[] = {
        {0, 0, true},     {399, 499, true}, {399, 0, true},      {0, 499, true},
        {400, 0, false},  {0, 500, false},  {-1, 5, false},      {5, -1, false},
        {kMin, 0, false}, {0, kMax, false}, {kMax, kMin, false},
    };
    for (const Fall& f : faelle) {
        Matrix m = NewMatrix();
        m.setzePunkt(f.x, f.y);
        EXPECT_EQ(AnzahlGesetzt(m), f.gesetzt ? 1 : 0) << f.x << "," << f.y;
        EXPECT_EQ(m.IstGesetzt(f.x, f.y), f.gesetzt) << f.x << "," << f.y;
    }
}

TEST(Matrix, IstEinBlockVonEinBytes) {
    static_assert(sizeof(Matrix) == 400 * 500);
    static_assert(std::is_trivially_copyable_v<Matrix>);
}

// A watch records the cells setzePunkt writes, set already or not, and a column handed out for
// writing in full. Reads through a const matrix and writes to another matrix do not count.
TEST(Matrix, SpurZeichnetDieGeschriebenenZellenAuf) {
    using zeichenpult::intern::Zellbereich;
    Matrix m = NewMatrix();
    m.setzePunkt(5, 6);
    Matrix andere = NewMatrix();
    const Matrix::Spur spur(m);
    EXPECT_TRUE(spur.Geschrieben().Leer());
    m.setzePunkt(5, 6);
    m.setzePunkt(9, 2);
    m.setzePunkt(400, 2);
    andere.setzePunkt(100, 100);
    EXPECT_FALSE(std::as_const(m).Punkte[200][3]);
    EXPECT_FALSE(m.IstGesetzt(300, 400));
    EXPECT_EQ(spur.Geschrieben(), (Zellbereich{5, 2, 9, 6}));
    m.Punkte[30][7] = false;
    EXPECT_EQ(spur.Geschrieben(), (Zellbereich{5, 0, 30, 499}));
    for (auto& spalte : m.Punkte) spalte[0] = spalte[0];
    EXPECT_EQ(spur.Geschrieben(), (Zellbereich{0, 0, 399, 499}));
}

// A watch made later on the same thread takes over until it ends; another thread's drawing is
// not seen.
TEST(Matrix, SpurGiltFuerIhrenFadenBisEineSpaetereEndet) {
    using zeichenpult::intern::Zellbereich;
    Matrix a = NewMatrix();
    Matrix b = NewMatrix();
    const Matrix::Spur aussen(a);
    {
        const Matrix::Spur innen(b);
        a.setzePunkt(1, 1);
        b.setzePunkt(2, 2);
        EXPECT_EQ(innen.Geschrieben(), (Zellbereich{2, 2, 2, 2}));
    }
    a.setzePunkt(3, 3);
    std::thread([&a] { a.setzePunkt(7, 7); }).join();
    EXPECT_EQ(aussen.Geschrieben(), (Zellbereich{3, 3, 3, 3}));
    EXPECT_TRUE(a.IstGesetzt(1, 1) && a.IstGesetzt(7, 7));
}
