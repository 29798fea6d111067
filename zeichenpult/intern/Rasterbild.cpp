#include "Rasterbild.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "Brettzugang.h"
#include "Zellregel.h"

namespace zeichenpult {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);
constexpr std::uint16_t ausserhalb = static_cast<std::uint16_t>(Matrix::Breite);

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
    if (!stand) stand = std::make_unique<Bildstand>();
    Brettzugang::Festhalten(mal, *stand);
    Fuellen(*stand, 0, 0, breite, hoehe, daten, bytesProZeile);
}

void Rasterbild::Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite, int hoehe,
                         std::ptrdiff_t bytesProZeile) {
    fuellen(m, zoom, 0, 0, breite, hoehe, daten, bytesProZeile);
}

void Rasterbild::Fuellen(const Bildstand& s, int links, int oben, int breite, int hoehe,
                         unsigned char* daten, std::ptrdiff_t bytesProZeile) {
    fuellen(s.Bild, s.Zoom, links, oben, breite, hoehe, daten, bytesProZeile);
}

namespace {

// The cell a raster position shows, with the colour function's stand-in for none.
std::int64_t zelle(std::int64_t position, float zoom) {
    return Zellregel::Rasterzelle(static_cast<float>(position), zoom).value_or(-1);
}

}  // namespace

void Rasterbild::spaltenZellen(float zoom, int links, int breite) {
    spaltenlaeufe.clear();
    for (int i = 0; i < breite; ++i) {
        const std::int64_t x = zelle(static_cast<std::int64_t>(links) + i, zoom);
        const auto index =
            x >= 0 && x < Matrix::Breite ? static_cast<std::uint16_t>(x) : ausserhalb;
        if (!spaltenlaeufe.empty() && spaltenlaeufe.back().Index == index) {
            ++spaltenlaeufe.back().Laenge;
        } else {
            spaltenlaeufe.push_back({index, 1});
        }
    }
}

void Rasterbild::fuellen(const Matrix& m, float zoom, int links, int oben, int breite, int hoehe,
                         unsigned char* daten, std::ptrdiff_t bytesProZeile) {
    if (!daten || breite <= 0 || hoehe <= 0) return;
    constexpr std::int64_t grenze = std::numeric_limits<int>::max();
    if (static_cast<std::int64_t>(links) + breite - 1 > grenze ||
        static_cast<std::int64_t>(oben) + hoehe - 1 > grenze)
        return;
    const auto zeilenBytes = static_cast<std::size_t>(breite) * sizeof(std::uint32_t);
    if (bytesProZeile < 0 || static_cast<std::size_t>(bytesProZeile) < zeilenBytes) return;

    spaltenZellen(zoom, links, breite);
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

    // What a row shows follows from its key: the cells of matrix row y where it has a set pixel;
    // otherwise only what the colour rule gives a cell that is not set, which depends on the
    // row only through the colour of a column that is neither matrix nor frame, since the rule
    // tests each frame line alone.
    constexpr std::int64_t schwarzeZeile = -2;
    constexpr std::int64_t weisseZeile = -1;
    std::int64_t vorige = std::numeric_limits<std::int64_t>::min();

    // The flags of eight adjacent rows, one word per column, so a row's cells are not read
    // one by one across the whole matrix.
    std::array<std::uint64_t, breiteM> band{};
    std::size_t bandNummer = std::numeric_limits<std::size_t>::max();
    const auto ladeBand = [&](std::size_t nummer) {
        const std::size_t anfang = 8 * nummer;
        if (anfang + 8 <= hoeheM) {
            for (std::size_t x = 0; x < breiteM; ++x)
                std::memcpy(&band[x], &m.Punkte[x][anfang], sizeof band[x]);
        } else {
            for (std::size_t x = 0; x < breiteM; ++x) {
                band[x] = 0;
                std::memcpy(&band[x], &m.Punkte[x][anfang], hoeheM - anfang);
            }
        }
        bandNummer = nummer;
    };

    for (int i = 0; i < hoehe; ++i) {
        const std::int64_t y = zelle(static_cast<std::int64_t>(oben) + i, zoom);
        const bool belegteZeile = y >= 0 && y < Matrix::Hoehe && istBelegt(y);
        std::int64_t schluessel = y;
        if (!belegteZeile)
            schluessel = Zellregel::Zellfarbe(-1, y, false) == Malflaeche::Schwarz ? schwarzeZeile
                                                                                   : weisseZeile;

        if (schluessel != vorige) {
            vorige = schluessel;
            farblaeufe.clear();
            const auto zy = static_cast<std::size_t>(belegteZeile ? y : 0);
            if (belegteZeile && zy / 8 != bandNummer) ladeBand(zy / 8);
            const unsigned verschiebung = 8 * (zy % 8);
            const auto farbe = [&](std::uint16_t x) {
                const bool imBrett = x != ausserhalb;
                const bool gesetzt =
                    belegteZeile && imBrett && ((band[x] >> verschiebung) & 0xFF) != 0;
                return Farbe(Zellregel::Zellfarbe(imBrett ? x : -1, y, gesetzt));
            };
            Farblauf laufend{farbe(spaltenlaeufe.front().Index), 0};
            for (const Spaltenlauf& lauf : spaltenlaeufe) {
                const std::uint32_t f = farbe(lauf.Index);
                if (f != laufend.Farbe) {
                    farblaeufe.push_back(laufend);
                    laufend = {f, 0};
                }
                laufend.Laenge += lauf.Laenge;
            }
            farblaeufe.push_back(laufend);
        }

        auto* ziel = reinterpret_cast<std::uint32_t*>(daten + i * bytesProZeile);
        for (const Farblauf& lauf : farblaeufe) {
            fuelle(ziel, lauf.Laenge, lauf.Farbe);
            ziel += lauf.Laenge;
        }
    }
}

}  // namespace zeichenpult
