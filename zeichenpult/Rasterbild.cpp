#include "Rasterbild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace zeichenpult {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);
constexpr std::uint16_t ausserhalb = static_cast<std::uint16_t>(Matrix::Breite);

// The cell of a raster position, with the same single-precision division and truncation as
// Malflaeche::zeichnen; a different rounding here would move pixels between cells.
std::int64_t zelle(int position, float zoom) {
    const float v = static_cast<float>(position) / zoom;
    if (!(std::fabs(v) < 9.0e18f)) return -1;
    return static_cast<std::int64_t>(v);
}

// Fills n pixels with one colour. A plain loop of 32-bit stores runs at a fraction of the memory's
// speed, so the pixels go in blocks, or as bytes when the colour's four bytes are equal.
void fuelle(std::uint32_t* ziel, std::size_t n, std::uint32_t farbe) {
    const auto byte = static_cast<unsigned char>(farbe);
    if (farbe == byte * 0x01010101u) {
        std::memset(ziel, byte, n * sizeof farbe);
        return;
    }
    std::uint32_t muster[16];
    std::fill_n(muster, 16, farbe);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) std::memcpy(ziel + i, muster, sizeof muster);
    for (; i < n; ++i) ziel[i] = farbe;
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

void Rasterbild::spaltenZellen(float zoom, int breite) {
    spalten.resize(static_cast<std::size_t>(breite));
    kopf = 0;
    for (std::size_t xx = 0; xx < spalten.size(); ++xx) {
        const std::int64_t x = zelle(static_cast<int>(xx), zoom);
        if (x >= 0 && x < Matrix::Breite) {
            spalten[xx] = static_cast<std::uint16_t>(x);
            kopf = xx + 1;
        } else {
            spalten[xx] = ausserhalb;
        }
    }
}

void Rasterbild::Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite,
                         int hoehe, std::ptrdiff_t bytesProZeile) {
    if (!daten || breite <= 0 || hoehe <= 0) return;
    const auto zeilenBytes = static_cast<std::size_t>(breite) * sizeof(std::uint32_t);
    if (bytesProZeile < 0 || static_cast<std::size_t>(bytesProZeile) < zeilenBytes) return;

    spaltenZellen(zoom, breite);

    // Which rows of the matrix hold a set pixel, eight flags at a time: a row without one shows
    // only the frame, like the rows below the matrix.
    std::array<std::uint64_t, (hoeheM + 7) / 8> belegt{};
    constexpr std::size_t ganzeWorte = hoeheM / 8;
    for (std::size_t x = 0; x < breiteM; ++x) {
        const auto* spalte = reinterpret_cast<const unsigned char*>(m.Punkte[x].data());
        for (std::size_t i = 0; i < ganzeWorte; ++i) {
            std::uint64_t acht;
            std::memcpy(&acht, spalte + 8 * i, sizeof acht);
            belegt[i] |= acht;
        }
        if constexpr (hoeheM % 8 != 0) {
            std::uint64_t rest = 0;
            std::memcpy(&rest, spalte + 8 * ganzeWorte, hoeheM % 8);
            belegt[ganzeWorte] |= rest;
        }
    }
    const auto istBelegt = [&belegt](std::int64_t y) {
        const auto i = static_cast<std::size_t>(y);
        return ((belegt[i / 8] >> (8 * (i % 8))) & 0xFF) != 0;
    };

    // What a row shows follows from its key: the whole row black on the top and bottom frame
    // lines, only the frame columns black where no pixel is set, or the cells of matrix row y.
    constexpr std::int64_t rahmenZeile = -2;
    constexpr std::int64_t leereZeile = -1;
    // Colours of one row's cells; the last entry is for columns off the matrix.
    std::array<std::uint32_t, breiteM + 1> farben{};
    std::int64_t vorige = std::numeric_limits<std::int64_t>::min();
    const std::uint32_t* vorigeZeile = nullptr;
    // The colour of the columns off the matrix in the previous row.
    std::uint32_t vorigesEnde = Weiss;
    const std::size_t rest = static_cast<std::size_t>(breite) - kopf;

    for (int yy = 0; yy < hoehe; ++yy) {
        auto* zeile = reinterpret_cast<std::uint32_t*>(daten + yy * bytesProZeile);
        const std::int64_t y = zelle(yy, zoom);
        std::int64_t schluessel = leereZeile;
        if (y == 0 || y == Matrix::Hoehe - 1) {
            schluessel = rahmenZeile;
        } else if (y > 0 && y < Matrix::Hoehe - 1 && istBelegt(y)) {
            schluessel = y;
        }
        const std::uint32_t* quelle = vorigeZeile;
        vorigeZeile = zeile;
        // The columns off the matrix are one colour and filled, which costs less than reading.
        if (schluessel == vorige) {
            std::memcpy(zeile, quelle, kopf * sizeof(std::uint32_t));
            fuelle(zeile + kopf, rest, vorigesEnde);
            continue;
        }
        vorige = schluessel;

        // The top and bottom frame lines run across the whole row, also right of the matrix.
        if (schluessel == rahmenZeile) {
            fuelle(zeile, static_cast<std::size_t>(breite), Schwarz);
            vorigesEnde = Schwarz;
            continue;
        }
        if (schluessel == leereZeile) {
            std::fill_n(farben.begin(), breiteM, Weiss);
        } else {
            const auto zy = static_cast<std::size_t>(y);
            for (std::size_t x = 0; x < breiteM; ++x)
                farben[x] = m.Punkte[x][zy] ? Schwarz : Weiss;
        }
        // The left and right frame lines run down every row, also below the matrix.
        farben[0] = Schwarz;
        farben[breiteM - 1] = Schwarz;
        farben[breiteM] = Weiss;

        const std::uint16_t* index = spalten.data();
        for (std::size_t xx = 0; xx < kopf; ++xx) zeile[xx] = farben[index[xx]];
        fuelle(zeile + kopf, rest, Weiss);
        vorigesEnde = Weiss;
    }
}

}  // namespace zeichenpult
