#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Malflaeche.h"
#include "Matrix.h"

namespace zeichenpult {

// Fills a whole raster picture at once with exactly the colours of the surface's colour function,
// reading the surface once under its lock instead of once per pixel. Each column's and row's cell
// is computed once per picture. A row is looked up cell by cell as far as the matrix reaches and
// filled beyond it; a row that shows the same as the previous one (the same cell, or no set pixel
// in either) is copied as far as the matrix reaches.
class Rasterbild {
public:
    // Opaque 32-bit ARGB values (0xAARRGGBB) of the picture.
    static constexpr std::uint32_t Schwarz = 0xFF000000u;
    static constexpr std::uint32_t Weiss = 0xFFFFFFFFu;

    // The ARGB value of a 16-bit grey from the colour function.
    static std::uint32_t Farbe(std::uint16_t grau);

    // Fills breite x hoehe pixels of 32-bit ARGB, rows bytesProZeile bytes apart, from the
    // surface's matrix and zoom. A picture with a smaller row pitch than its width is left alone.
    void Fuellen(const Malflaeche& mal, unsigned char* daten, int breite, int hoehe,
                 std::ptrdiff_t bytesProZeile);

    // The same from a given matrix and zoom.
    void Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite, int hoehe,
                 std::ptrdiff_t bytesProZeile);

private:
    // Kept between pictures to spare the allocations.
    // Each column's entry in a row's colour table: its cell, or the last entry off the matrix.
    std::vector<std::uint16_t> spalten;
    // The columns from here on all lie off the matrix.
    std::size_t kopf = 0;

    void spaltenZellen(float zoom, int breite);
};

}  // namespace zeichenpult
