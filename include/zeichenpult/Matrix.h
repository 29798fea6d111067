#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Zellbereich.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zeichenpult {

// The board's fixed 400 x 500 black-and-white picture. Its flags lie in the board's library, so
// a shape's Zeichnen writes into the very picture the board shows.
class Matrix {
public:
    static constexpr std::int64_t Breite = ZP_BREITE;
    static constexpr std::int64_t Hoehe = ZP_HOEHE;

    // One column of flags, indexed by y.
    using Spalte = std::array<bool, static_cast<std::size_t>(Hoehe)>;
    // The flags, indexed [x][y] (x 0..399, y 0..499): true = the pixel is set (shown black). One
    // contiguous block of 200,000 one-byte flags, as the C interface hands it out.
    using Feld = std::array<Spalte, static_cast<std::size_t>(Breite)>;
    static_assert(sizeof(Feld) == static_cast<std::size_t>(Breite * Hoehe) &&
                      std::is_standard_layout_v<Feld>,
                  "the flags must be the C interface's block of one byte each");

    // A blank matrix.
    Matrix() : Matrix(detail::neu(zp_matrix_neu()), true) {}
    Matrix(const Matrix& m) : Matrix(detail::neu(zp_matrix_kopie(m.h)), true) {}
    Matrix& operator=(const Matrix& m) {
        Punkte = m.Punkte;
        return *this;
    }
    ~Matrix() {
        if (eigen) zp_matrix_frei(h);
    }

    // Written and read in any way: by index, through a column or a pointer to the flags.
    Feld& Punkte;

    // Sets pixel (x, y); pixels outside the matrix are silently dropped.
    void setzePunkt(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < Breite && y >= 0 && y < Hoehe)
            Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    }

    // Whether (x, y) lies in the matrix and is set.
    bool IstGesetzt(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < Breite && y >= 0 && y < Hoehe &&
               Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }

    bool operator==(const Matrix& m) const {
        return std::memcmp(Punkte.data(), m.Punkte.data(), sizeof(Feld)) == 0;
    }
    bool operator!=(const Matrix& m) const { return !(*this == m); }

private:
    friend struct detail::Zugang;
    Matrix(zp_matrix* m, bool eigen)
        : Punkte(*reinterpret_cast<Feld*>(zp_matrix_punkte(m))), h(m), eigen(eigen) {}
    zp_matrix* h;
    bool eigen;
};

inline zp_matrix* detail::Zugang::griff(const Matrix& m) { return m.h; }
inline Matrix detail::Zugang::ansicht(zp_matrix* m) { return Matrix(m, false); }
inline Matrix detail::Zugang::eigeneMatrix(zp_matrix* m) { return Matrix(m, true); }

// A fresh copy of the blank base matrix.
inline Matrix NewMatrix() { return Matrix(); }

}  // namespace zeichenpult
