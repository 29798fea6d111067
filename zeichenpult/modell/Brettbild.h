#pragma once

#include <cstdint>
#include <string>

#include "modell/Matrix.h"

namespace zeichenpult::intern {

// The board's picture as an image: the 400 x 500 pixels of the matrix, black where a pixel is
// set and white elsewhere (the frame the window draws around the board is not part of it). A
// snapshot: it keeps what the board showed when it was taken.
class Brettbild {
public:
    static constexpr std::int64_t Breite = Matrix::Breite;
    static constexpr std::int64_t Hoehe = Matrix::Hoehe;

    explicit Brettbild(const Matrix& m) : matrix(m) {}

    // Whether pixel (x, y) is black; false off the picture.
    bool IstSchwarz(std::int64_t x, std::int64_t y) const { return matrix.IstGesetzt(x, y); }
    const Matrix& GetMatrix() const { return matrix; }

    // The bytes of a binary portable bitmap ("P4"), in which a 1 bit is black.
    std::string Pbm() const;
    // The bytes of a PNG file: one bit of grey per pixel, stored without compression.
    std::string Png() const;

    // Write the file; false, with the file perhaps begun, when it cannot be written completely.
    bool SpeichereAlsPbm(const std::string& datei) const;
    bool SpeichereAlsPng(const std::string& datei) const;

    bool operator==(const Brettbild&) const = default;

private:
    Matrix matrix;
};

}  // namespace zeichenpult::intern
