#pragma once

// The ways a learner writes into the matrix inside Zeichnen, for the tests that check that the
// view shows whatever they did: by index, through a column, a pointer, memset, std::fill, by
// assigning the field or the whole matrix, swapping columns, a range-for over the columns.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "modell/Geo.h"
#include "modell/Matrix.h"

namespace schreibweisen {

using zeichenpult::intern::Matrix;

inline constexpr std::size_t zellen = static_cast<std::size_t>(Matrix::Breite * Matrix::Hoehe);

// The flags as one block, as a learner takes them.
inline bool* block(Matrix& m) { return &m.Punkte[0][0]; }

// Sets the 3 x 3 square from (x, y) through a pointer to the flags.
inline void quadratUeberZeiger(Matrix& m, std::int64_t x, std::int64_t y) {
    bool* f = block(m);
    for (std::int64_t i = x; i < x + 3; ++i)
        for (std::int64_t j = y; j < y + 3; ++j) f[i * Matrix::Hoehe + j] = true;
}

using Schreibweise = void (*)(Matrix&, std::int64_t, std::int64_t);

struct Schreibfall {
    const char* Name;
    Schreibweise Schreiben;
};

// The ways a learner writes into the matrix, each anchored at (x, y), well inside the board.
inline const Schreibfall schreibfaelle[] = {
    {"index",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         for (std::int64_t i = x; i < x + 3; ++i) m.Punkte[i][y + 1] = true;
     }},
    {"spalte",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         Matrix::Spalte& s = m.Punkte[x];
         s[y] = true;
         s[y + 2] = true;
     }},
    {"zeiger", quadratUeberZeiger},
    {"zeiger_loescht",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         bool* f = block(m);
         for (std::int64_t i = x - 20; i < x + 20; ++i)
             for (std::int64_t j = y - 20; j < y + 20; ++j) f[i * Matrix::Hoehe + j] = false;
     }},
    {"memset",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         std::memset(block(m), 0, zellen);
         quadratUeberZeiger(m, x, y);
     }},
    {"memset_schwarz",
     [](Matrix& m, std::int64_t, std::int64_t) { std::memset(block(m), 1, zellen); }},
    {"fill",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         std::fill(block(m), block(m) + zellen, false);
         quadratUeberZeiger(m, x, y);
     }},
    {"feld_zuweisen",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         m.Punkte = {};
         m.setzePunkt(x, y);
     }},
    {"matrix_zuweisen",
     [](Matrix& m, std::int64_t x, std::int64_t y) {
         m = zeichenpult::intern::NewMatrix();
         m.setzePunkt(x + 1, y + 1);
     }},
    {"umkehren",
     [](Matrix& m, std::int64_t, std::int64_t) {
         bool* f = block(m);
         for (std::size_t i = 0; i < zellen; ++i) f[i] = !f[i];
     }},
    {"spalten_tauschen",
     [](Matrix& m, std::int64_t x, std::int64_t) { std::swap(m.Punkte[x], m.Punkte[x - 90]); }},
    {"bereichs_for",
     [](Matrix& m, std::int64_t, std::int64_t y) {
         for (Matrix::Spalte& s : m.Punkte) s[y] = true;
     }},
};

// A shape of a learner's own that writes its pixels in one of the ways above.
class Schreiber : public zeichenpult::intern::Geo {
public:
    Schreiber(Schreibweise s, std::int64_t x, std::int64_t y) : schreiben(s), X(x), Y(y) {}
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X += x;
        Y += y;
    }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return x >= X && x < X + 3 && y >= Y && y < Y + 3;
    }
    void Zeichnen(Matrix& m) const override { schreiben(m, X, Y); }

private:
    Schreibweise schreiben;
    std::int64_t X, Y;
};

// The case of that name, or none.
inline const Schreibfall* Finden(std::string_view name) {
    for (const Schreibfall& f : schreibfaelle)
        if (name == f.Name) return &f;
    return nullptr;
}

}  // namespace schreibweisen
