#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Zellbereich.h>

#include <cstddef>
#include <cstdint>

namespace zeichenpult {

// The board's fixed 400 x 500 black-and-white picture.
class Matrix {
public:
    static constexpr std::int64_t Breite = ZP_BREITE;
    static constexpr std::int64_t Hoehe = ZP_HOEHE;

    // One column of flags for writing, indexed by y.
    class Spalte {
    public:
        bool& operator[](std::size_t y) const { return daten[y]; }
        bool* begin() const { return daten; }
        bool* end() const { return daten + Hoehe; }
        bool* data() const { return daten; }
        static constexpr std::size_t size() { return static_cast<std::size_t>(Hoehe); }

    private:
        friend class Matrix;
        explicit Spalte(bool* d) : daten(d) {}
        bool* daten;
    };

    // One column of flags for reading.
    class LeseSpalte {
    public:
        const bool& operator[](std::size_t y) const { return daten[y]; }
        const bool* begin() const { return daten; }
        const bool* end() const { return daten + Hoehe; }
        const bool* data() const { return daten; }
        static constexpr std::size_t size() { return static_cast<std::size_t>(Hoehe); }

    private:
        friend class Matrix;
        explicit LeseSpalte(const bool* d) : daten(d) {}
        const bool* daten;
    };

    // The flags, indexed [x][y] (x 0..399, y 0..499): true = the pixel is set (shown black). A
    // column handed out for writing, through a matrix that is not const, counts as written in
    // full, since what is done with it afterwards cannot be seen; reading through a const
    // matrix (or IstGesetzt) leaves it out.
    class Feld {
    public:
        Spalte operator[](std::size_t x) {
            return Spalte(zp_matrix_spalte(h, static_cast<std::int64_t>(x)));
        }
        LeseSpalte operator[](std::size_t x) const {
            return LeseSpalte(lesen + x * static_cast<std::size_t>(Hoehe));
        }
        static constexpr std::size_t size() { return static_cast<std::size_t>(Breite); }

    private:
        friend class Matrix;
        friend struct detail::Zugang;
        Feld(zp_matrix* m) : h(m), lesen(zp_matrix_lesen(m)) {}
        zp_matrix* h;
        const bool* lesen;
    };

    // A blank matrix.
    Matrix() : Matrix(detail::neu(zp_matrix_neu()), true) {}
    Matrix(const Matrix& m) : Matrix(detail::neu(zp_matrix_kopie(m.Punkte.h)), true) {}
    Matrix& operator=(const Matrix& m) {
        zp_matrix_zuweisen(Punkte.h, m.Punkte.h);
        return *this;
    }
    ~Matrix() {
        if (eigen) zp_matrix_frei(Punkte.h);
    }

    Feld Punkte;

    // Sets pixel (x, y); pixels outside the matrix are silently dropped.
    void setzePunkt(std::int64_t x, std::int64_t y) { zp_matrix_setze_punkt(Punkte.h, x, y); }

    // Whether (x, y) lies in the matrix and is set.
    bool IstGesetzt(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < Breite && y >= 0 && y < Hoehe &&
               Punkte.lesen[static_cast<std::size_t>(x * Hoehe + y)];
    }

    bool operator==(const Matrix& m) const { return zp_matrix_gleich(Punkte.h, m.Punkte.h); }
    bool operator!=(const Matrix& m) const { return !(*this == m); }

private:
    friend struct detail::Zugang;
    Matrix(zp_matrix* m, bool eigen) : Punkte(m), eigen(eigen) {}
    bool eigen;
};

inline zp_matrix* detail::Zugang::griff(const Matrix& m) { return m.Punkte.h; }
inline Matrix detail::Zugang::ansicht(zp_matrix* m) { return Matrix(m, false); }
inline Matrix detail::Zugang::eigeneMatrix(zp_matrix* m) { return Matrix(m, true); }

// A fresh copy of the blank base matrix.
inline Matrix NewMatrix() { return Matrix(); }

}  // namespace zeichenpult
