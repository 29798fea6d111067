#include "Rasterbild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace zeichenpult {

namespace {

constexpr std::size_t ausserhalb = static_cast<std::size_t>(Matrix::Breite);

// The cell of a raster position, with the same single-precision division and truncation as
// Malflaeche::zeichnen; a different rounding here would move pixels between cells.
std::int64_t zelle(int position, float zoom) {
    const float v = static_cast<float>(position) / zoom;
    if (!(std::fabs(v) < 9.0e18f)) return -1;
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::uint32_t Rasterbild::Farbe(std::uint16_t grau) {
    const std::uint32_t g = grau >> 8;
    return 0xFF000000u | (g << 16) | (g << 8) | g;
}

void Rasterbild::Fuellen(const Malflaeche& mal, unsigned char* daten, int breite, int hoehe,
                         std::ptrdiff_t bytesProZeile) {
    mal.MitBild([&](const Matrix& m, float zoom) {
        Fuellen(m, zoom, daten, breite, hoehe, bytesProZeile);
    });
}

void Rasterbild::Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite,
                         int hoehe, std::ptrdiff_t bytesProZeile) {
    if (!daten || breite <= 0 || hoehe <= 0) return;
    const auto zeilenBytes = static_cast<std::size_t>(breite) * sizeof(std::uint32_t);
    if (bytesProZeile < 0 || static_cast<std::size_t>(bytesProZeile) < zeilenBytes) return;

    spalten.resize(static_cast<std::size_t>(breite));
    for (int xx = 0; xx < breite; ++xx) {
        const std::int64_t x = zelle(xx, zoom);
        spalten[static_cast<std::size_t>(xx)] =
            static_cast<std::uint16_t>(x >= 0 && x < Matrix::Breite ? x : Matrix::Breite);
    }

    // Colours of one row's cells; the last entry is for columns right of the matrix.
    std::array<std::uint32_t, ausserhalb + 1> farben{};
    // Rows off the matrix all look alike, so they share one key.
    constexpr std::int64_t keineZeile = -1;
    std::int64_t vorige = std::numeric_limits<std::int64_t>::min();
    const unsigned char* vorigeZeile = nullptr;

    for (int yy = 0; yy < hoehe; ++yy) {
        auto* zeile = reinterpret_cast<std::uint32_t*>(daten + yy * bytesProZeile);
        const std::int64_t y = zelle(yy, zoom);
        const std::int64_t schluessel = y >= 0 && y < Matrix::Hoehe ? y : keineZeile;
        if (schluessel == vorige) {
            std::memcpy(zeile, vorigeZeile, zeilenBytes);
            vorigeZeile = reinterpret_cast<const unsigned char*>(zeile);
            continue;
        }
        vorige = schluessel;
        vorigeZeile = reinterpret_cast<const unsigned char*>(zeile);

        // The top and bottom frame lines run across the whole row, also right of the matrix.
        if (y == 0 || y == Matrix::Hoehe - 1) {
            std::fill_n(zeile, breite, Schwarz);
            continue;
        }
        for (std::size_t x = 0; x < ausserhalb; ++x) {
            const bool gesetzt =
                schluessel != keineZeile && m.Punkte[x][static_cast<std::size_t>(y)];
            farben[x] = gesetzt ? Schwarz : Weiss;
        }
        // The left and right frame lines run down every row, also below the matrix.
        farben[0] = Schwarz;
        farben[ausserhalb - 1] = Schwarz;
        farben[ausserhalb] = Weiss;

        const std::uint16_t* index = spalten.data();
        for (int xx = 0; xx < breite; ++xx) zeile[xx] = farben[index[xx]];
    }
}

}  // namespace zeichenpult
