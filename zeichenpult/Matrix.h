#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zeichenpult {

// The board's fixed 400 x 500 black-and-white picture.
class Matrix {
public:
    static constexpr std::int64_t Breite = 400;
    static constexpr std::int64_t Hoehe = 500;

    // Indexed [x][y]; one contiguous block of one-byte flags, so a copy is a single block copy.
    std::array<std::array<bool, Hoehe>, Breite> Punkte{};

    // Sets pixel (x, y); pixels outside the matrix are silently dropped.
    void setzePunkt(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < Breite && y >= 0 && y < Hoehe) {
            Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        }
    }

    // Whether (x, y) lies in the matrix and is set.
    bool IstGesetzt(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < Breite && y >= 0 && y < Hoehe &&
               Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }

    bool operator==(const Matrix&) const = default;
};

// A fresh copy of the blank base matrix.
Matrix NewMatrix();

}  // namespace zeichenpult
