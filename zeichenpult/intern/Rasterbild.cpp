#include "Rasterbild.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Wider stores where the compiler can make them for a processor that may have them.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEICHENPULT_AVX 1
#include <immintrin.h>
#else
#define ZEICHENPULT_AVX 0
#endif

#include "Brettzugang.h"
#include "Zellregel.h"

namespace zeichenpult::intern {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);
constexpr std::uint16_t ausserhalb = static_cast<std::uint16_t>(Matrix::Breite);

// Writes a row of n pixels, black where the mask has a bit, white elsewhere: a vector of
// pixels at a time, made from the mask's bits in registers and stored, so a row costs about
// what a fill of it costs however many runs of one colour it has. The library's fill called per
// run and a copy of a row made beforehand both take longer.
void schreibeSchmal(std::uint32_t* ziel, const std::uint64_t* maske, std::size_t n,
                    std::uint32_t schwarz, std::uint32_t weiss) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i bits = _mm_setr_epi32(1, 2, 4, 8);
    const __m128i w = _mm_set1_epi32(static_cast<int>(weiss));
    const __m128i s = _mm_set1_epi32(static_cast<int>(schwarz));
    const __m128i unterschied = _mm_xor_si128(w, s);
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t wort = maske[i / 64];
        std::uint32_t* z = ziel + i;
        if (wort == 0 || wort == ~std::uint64_t{0}) {
            const __m128i f = wort == 0 ? w : s;
            for (int k = 0; k < 16; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 4 * k), f);
            continue;
        }
        for (int k = 0; k < 16; ++k) {
            const __m128i b = _mm_set1_epi32(static_cast<int>((wort >> (4 * k)) & 0xF));
            const __m128i m = _mm_cmpeq_epi32(_mm_and_si128(b, bits), bits);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 4 * k),
                             _mm_xor_si128(w, _mm_and_si128(m, unterschied)));
        }
    }
#endif
    for (; i < n; ++i) ziel[i] = (maske[i / 64] >> (i % 64)) & 1 ? schwarz : weiss;
}

#if ZEICHENPULT_AVX
__attribute__((target("avx2"))) void schreibeBreit(std::uint32_t* ziel, const std::uint64_t* maske,
                                                   std::size_t n, std::uint32_t schwarz,
                                                   std::uint32_t weiss) {
    // Shifts that move pixel k's bit of a byte to the top of lane k, where the blend looks.
    const __m256i schiebe0 = _mm256_setr_epi32(31, 30, 29, 28, 27, 26, 25, 24);
    const __m256i schiebe1 = _mm256_setr_epi32(23, 22, 21, 20, 19, 18, 17, 16);
    const __m256 w = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(weiss)));
    const __m256 s = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(schwarz)));
    std::size_t i = 0;
    // 64 pixels a word; a word of one colour, as most are, needs no more than the stores.
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t wort = maske[i / 64];
        auto* z = reinterpret_cast<float*>(ziel + i);
        if (wort == 0 || wort == ~std::uint64_t{0}) {
            const __m256 f = wort == 0 ? w : s;
            for (int k = 0; k < 8; ++k) _mm256_storeu_ps(z + 8 * k, f);
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const __m256i b = _mm256_set1_epi32(static_cast<int>(wort >> (16 * k)));
            const __m256 m0 = _mm256_castsi256_ps(_mm256_sllv_epi32(b, schiebe0));
            const __m256 m1 = _mm256_castsi256_ps(_mm256_sllv_epi32(b, schiebe1));
            _mm256_storeu_ps(z + 16 * k, _mm256_blendv_ps(w, s, m0));
            _mm256_storeu_ps(z + 16 * k + 8, _mm256_blendv_ps(w, s, m1));
        }
    }
    for (; i < n; ++i) ziel[i] = (maske[i / 64] >> (i % 64)) & 1 ? schwarz : weiss;
}
#endif

using Schreiber = void (*)(std::uint32_t*, const std::uint64_t*, std::size_t, std::uint32_t,
                           std::uint32_t);

// The widest vectors the processor that runs this has, asked once.
Schreiber schreiber() {
#if ZEICHENPULT_AVX
    static const Schreiber s = __builtin_cpu_supports("avx2") ? schreibeBreit : schreibeSchmal;
    return s;
#else
    return schreibeSchmal;
#endif
}

// Sets the bits von to bis (exclusive) of the mask; a cell's pixels, mostly within one word.
inline void setzeBits(std::uint64_t* maske, std::size_t von, std::size_t bis) {
    const std::size_t erstes = von / 64, letztes = (bis - 1) / 64;
    const std::uint64_t alle = ~std::uint64_t{0};
    if (erstes == letztes) {
        maske[erstes] |= (alle >> (64 - (bis - von))) << (von % 64);
        return;
    }
    maske[erstes] |= alle << (von % 64);
    for (std::size_t w = erstes + 1; w < letztes; ++w) maske[w] = alle;
    maske[letztes] |= alle >> (63 - (bis - 1) % 64);
}

}  // namespace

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
    // The matrix's columns the picture shows, and its rows.
    std::size_t xVon = breiteM, xBis = 0;
    for (const Spaltenlauf& lauf : spaltenlaeufe) {
        if (lauf.Index == ausserhalb) continue;
        xVon = std::min<std::size_t>(xVon, lauf.Index);
        xBis = std::max<std::size_t>(xBis, lauf.Index + std::size_t{1});
    }
    const std::int64_t yErste = zelle(oben, zoom);
    const std::int64_t yLetzte = zelle(static_cast<std::int64_t>(oben) + hoehe - 1, zoom);
    const std::int64_t yVon = std::clamp<std::int64_t>(std::min(yErste, yLetzte), 0, Matrix::Hoehe);
    // The cell mapping saturates at the ends of the 64-bit range, so the last row is not
    // counted past it.
    const std::int64_t yHoechste = std::max(yErste, yLetzte);
    const std::int64_t yBis =
        yHoechste >= Matrix::Hoehe ? Matrix::Hoehe : std::max<std::int64_t>(yHoechste + 1, 0);

    // Which of those rows hold a set pixel in those columns, eight flags at a time: a row
    // without one shows only what a cell that is not set shows, as the rows below the matrix do.
    std::array<std::uint64_t, (hoeheM + 7) / 8> belegt{};
    const std::size_t wortVon = static_cast<std::size_t>(yVon) / 8;
    const std::size_t wortBis = (static_cast<std::size_t>(yBis) + 7) / 8;
    const auto acht = [&m](std::size_t x, std::size_t wort) {
        const bool* flags = m.Punkte[x].data() + 8 * wort;
        std::uint64_t w = 0;
        if (8 * wort + 8 <= hoeheM)
            std::memcpy(&w, flags, 8);
        else
            std::memcpy(&w, flags, hoeheM - 8 * wort);
        return w;
    };
    for (std::size_t x = xVon; x < xBis; ++x)
        for (std::size_t w = wortVon; w < wortBis; ++w) belegt[w] |= acht(x, w);
    const auto istBelegt = [&belegt](std::int64_t y) {
        const auto i = static_cast<std::size_t>(y);
        return ((belegt[i / 8] >> (8 * (i % 8))) & 0xFF) != 0;
    };

    // Where each cell's pixels lie: the columns of a cell share one run, and the cells come in
    // order, left to right.
    constexpr std::size_t worte = (breiteM + 63) / 64;
    std::array<std::uint64_t, worte> sichtbar{};
    std::array<std::uint32_t, breiteM> anfang{};
    std::array<std::uint32_t, breiteM> ende{};
    // For a cell whose pixels lie within one word of the mask, as nearly all do: that word and
    // its bits there, so a black cell costs one OR. zellBits is 0 for the others.
    std::array<std::uint16_t, breiteM> zellWort{};
    std::array<std::uint64_t, breiteM> zellBits{};
    {
        std::uint32_t p = 0;
        for (const Spaltenlauf& lauf : spaltenlaeufe) {
            const auto n = static_cast<std::uint32_t>(lauf.Laenge);
            if (lauf.Index != ausserhalb) {
                sichtbar[lauf.Index / 64] |= std::uint64_t{1} << (lauf.Index % 64);
                anfang[lauf.Index] = p;
                ende[lauf.Index] = p + n;
                if (p / 64 == (p + n - 1) / 64) {
                    zellWort[lauf.Index] = static_cast<std::uint16_t>(p / 64);
                    zellBits[lauf.Index] = (~std::uint64_t{0} >> (64 - n)) << (p % 64);
                }
            }
            p += n;
        }
    }
    // The colour rule: a set cell is black; an unset one is black on the frame lines only, each
    // tested alone, so a frame row is black all through and a frame column in every other row,
    // while everything off the matrix is white there.
    std::array<std::uint64_t, worte> rahmen{};
    for (std::size_t x = 0; x < breiteM; ++x)
        if (Zellregel::Zellfarbe(static_cast<std::int64_t>(x), -1, false) == Malflaeche::Schwarz)
            rahmen[x / 64] |= std::uint64_t{1} << (x % 64);
    const std::uint32_t schwarz = Farbe(Malflaeche::Schwarz);
    const std::uint32_t weiss = Farbe(Malflaeche::Weiss);

    // The set cells of eight adjacent rows, one bit per column, worked out together from eight
    // flags of each column at a time, so that a row's cells are not read one by one across the
    // whole matrix.
    std::array<std::array<std::uint64_t, worte>, 8> band{};
    std::size_t bandNummer = std::numeric_limits<std::size_t>::max();
    const auto ladeBand = [&](std::size_t nummer) {
        bandNummer = nummer;
        for (auto& zeileBits : band) zeileBits.fill(0);
        for (std::size_t gruppe = xVon / 8; gruppe * 8 < xBis; ++gruppe) {
            // Byte j for column 8 gruppe + j, with bit r for row 8 nummer + r.
            std::uint64_t t = 0;
            for (std::size_t j = 0; j < 8; ++j) {
                const std::size_t x = 8 * gruppe + j;
                if (x < xVon || x >= xBis) continue;
                t |= ((acht(x, nummer) * 0x0102040810204080u) >> 56) << (8 * j);
            }
            // The 8 x 8 bits transposed: byte r for row r, bit j for column 8 gruppe + j.
            std::uint64_t u = (t ^ (t >> 7)) & 0x00AA00AA00AA00AAu;
            t ^= u ^ (u << 7);
            u = (t ^ (t >> 14)) & 0x0000CCCC0000CCCCu;
            t ^= u ^ (u << 14);
            u = (t ^ (t >> 28)) & 0x00000000F0F0F0F0u;
            t ^= u ^ (u << 28);
            for (std::size_t r = 0; r < 8; ++r)
                band[r][gruppe / 8] |= ((t >> (8 * r)) & 0xFF) << (8 * (gruppe % 8));
        }
    };

    // What a row shows follows from its key: the cells of matrix row y where it has a set pixel;
    // otherwise only what the colour rule gives a cell that is not set, which depends on the
    // row only through whether it is a frame row.
    constexpr std::int64_t schwarzeZeile = -2;
    constexpr std::int64_t weisseZeile = -1;
    std::int64_t vorige = std::numeric_limits<std::int64_t>::min();
    const Schreiber schreibe = vektoren == Vektoren::Schmale ? schreibeSchmal : schreiber();
    maske.resize((static_cast<std::size_t>(breite) + 63) / 64);

    for (int i = 0; i < hoehe; ++i) {
        const std::int64_t y = zelle(static_cast<std::int64_t>(oben) + i, zoom);
        const bool rahmenzeile = Zellregel::Zellfarbe(-1, y, false) == Malflaeche::Schwarz;
        const bool belegteZeile = !rahmenzeile && y >= 0 && y < Matrix::Hoehe && istBelegt(y);
        std::int64_t schluessel = y;
        if (!belegteZeile) schluessel = rahmenzeile ? schwarzeZeile : weisseZeile;

        // Each distinct row is worked out once, for all the rows that show the same: which of
        // its pixels are black.
        if (schluessel != vorige) {
            vorige = schluessel;
            std::fill(maske.begin(), maske.end(), std::uint64_t{0});
            if (rahmenzeile) {
                setzeBits(maske.data(), 0, static_cast<std::size_t>(breite));
            } else {
                std::array<std::uint64_t, worte> schwarzeZellen = rahmen;
                if (belegteZeile) {
                    const auto zy = static_cast<std::size_t>(y);
                    if (zy / 8 != bandNummer) ladeBand(zy / 8);
                    for (std::size_t w = 0; w < worte; ++w) schwarzeZellen[w] |= band[zy % 8][w];
                }
                // The cells come left to right, so the word being made stays in a register
                // until the next cell lies in another.
                std::size_t wortNummer = 0;
                std::uint64_t wort = 0;
                for (std::size_t w = 0; w < worte; ++w) {
                    std::uint64_t bits = schwarzeZellen[w] & sichtbar[w];
                    while (bits != 0) {
                        const std::size_t x =
                            64 * w + static_cast<std::size_t>(std::countr_zero(bits));
                        bits &= bits - 1;
                        if (zellBits[x] == 0) {
                            setzeBits(maske.data(), anfang[x], ende[x]);
                            continue;
                        }
                        if (zellWort[x] != wortNummer) {
                            maske[wortNummer] |= wort;
                            wortNummer = zellWort[x];
                            wort = 0;
                        }
                        wort |= zellBits[x];
                    }
                }
                maske[wortNummer] |= wort;
            }
        }
        schreibe(reinterpret_cast<std::uint32_t*>(daten + i * bytesProZeile), maske.data(),
                 static_cast<std::size_t>(breite), schwarz, weiss);
    }
}

}  // namespace zeichenpult::intern
