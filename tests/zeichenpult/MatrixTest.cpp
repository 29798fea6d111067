/*
 * Checks that a new matrix starts empty and shares no cells with others, that points outside 400
 * by 500 are ignored, and that the type stays one flat block.
 */
#include <gtest/gtest.h>
#include <zeichenpult/Matrix.h>

#include <cstdint>
#include <limits>

#include "Bildtext.h"

using zeichenpult::Matrix;
using zeichenpult::NewMatrix;

TEST(Matrix, NeueMatrixIstLeerUndUnabhaengig) {
    Matrix a = NewMatrix();
    EXPECT_EQ(AnzahlGesetzt(a), 0);
    a.setzePunkt(3, 4);
    // Writing into one matrix must not reach the base that the next one is copied from.
    EXPECT_EQ(AnzahlGesetzt(NewMatrix()), 0);
    // The first index is x, so a transposed write would land in [4][3].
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
    // Cut to 32 bits, kMin would become 0 and wrongly hit cell (0, 0).
    const Fall faelle[] = {
        {0, 0, true},     {399, 499, true}, {399, 0, true},      {0, 499, true},
        {400, 0, false},  {0, 500, false},  {-1, 5, false},      {5, -1, false},
        {kMin, 0, false}, {0, kMax, false}, {kMax, kMin, false},
    };
    for (const Fall& f : faelle) {
        Matrix m = NewMatrix();
        m.setzePunkt(f.x, f.y);
        // Counting the whole board also catches a rejected point that lands in another cell.
        EXPECT_EQ(AnzahlGesetzt(m), f.gesetzt ? 1 : 0) << f.x << "," << f.y;
        EXPECT_EQ(m.IstGesetzt(f.x, f.y), f.gesetzt) << f.x << "," << f.y;
    }
}

TEST(Matrix, IstEinBlockVonEinBytes) {
    // One byte per cell without padding, 200000 in all; checked when compiling.
    static_assert(sizeof(Matrix) == 400 * 500);
    static_assert(std::is_trivially_copyable_v<Matrix>);
}
