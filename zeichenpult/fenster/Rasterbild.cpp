#include "fenster/Rasterbild.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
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

#include "flaeche/Brettzugang.h"
#include "flaeche/Zellregel.h"

namespace zeichenpult::intern {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);
constexpr std::uint16_t ausserhalb = static_cast<std::uint16_t>(Matrix::Breite);

// Writes a row of n pixels, black where the mask has a bit, white elsewhere: a vector of
// pixels at a time, made from the mask's bits in registers and stored, so a row costs about
// what a fill of it costs however many runs of one colour it has. The library's fill called per
// run and a copy of a row made beforehand both take longer. Pixels are four bytes or two.
template <class Pixel>
void schreibeRest(Pixel* ziel, const std::uint64_t* maske, std::size_t i, std::size_t n,
                  Pixel schwarz, Pixel weiss) {
    for (; i < n; ++i) ziel[i] = (maske[i / 64] >> (i % 64)) & 1 ? schwarz : weiss;
}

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
    schreibeRest(ziel, maske, i, n, schwarz, weiss);
}

void schreibeSchmal(std::uint16_t* ziel, const std::uint64_t* maske, std::size_t n,
                    std::uint16_t schwarz, std::uint16_t weiss) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i w = _mm_set1_epi16(static_cast<short>(weiss));
    const __m128i s = _mm_set1_epi16(static_cast<short>(schwarz));
    const __m128i unterschied = _mm_xor_si128(w, s);
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t wort = maske[i / 64];
        std::uint16_t* z = ziel + i;
        if (wort == 0 || wort == ~std::uint64_t{0}) {
            const __m128i f = wort == 0 ? w : s;
            for (int k = 0; k < 8; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 8 * k), f);
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            const __m128i b = _mm_set1_epi16(static_cast<short>((wort >> (8 * k)) & 0xFF));
            const __m128i m = _mm_cmpeq_epi16(_mm_and_si128(b, bits), bits);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 8 * k),
                             _mm_xor_si128(w, _mm_and_si128(m, unterschied)));
        }
    }
#endif
    schreibeRest(ziel, maske, i, n, schwarz, weiss);
}

#if ZEICHENPULT_AVX
// Stores a vector; with Strom past the caches, for a picture far larger than they are, as the
// library's own fill does. Then the address is a multiple of 32.
template <bool Strom>
__attribute__((target("avx2"))) inline void speichere(void* ziel, __m256i v) {
    if constexpr (Strom)
        _mm256_stream_si256(static_cast<__m256i*>(ziel), v);
    else
        _mm256_storeu_si256(static_cast<__m256i*>(ziel), v);
}

template <bool Strom>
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
            for (int k = 0; k < 8; ++k) speichere<Strom>(z + 8 * k, _mm256_castps_si256(f));
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const __m256i b = _mm256_set1_epi32(static_cast<int>(wort >> (16 * k)));
            const __m256 m0 = _mm256_castsi256_ps(_mm256_sllv_epi32(b, schiebe0));
            const __m256 m1 = _mm256_castsi256_ps(_mm256_sllv_epi32(b, schiebe1));
            speichere<Strom>(z + 16 * k, _mm256_castps_si256(_mm256_blendv_ps(w, s, m0)));
            speichere<Strom>(z + 16 * k + 8, _mm256_castps_si256(_mm256_blendv_ps(w, s, m1)));
        }
    }
    // The row's end, eight pixels at a time while there are eight.
    for (; i + 8 <= n; i += 8) {
        const __m256i b = _mm256_set1_epi32(static_cast<int>(maske[i / 64] >> (i % 64)));
        const __m256 m0 = _mm256_castsi256_ps(_mm256_sllv_epi32(b, schiebe0));
        speichere<Strom>(ziel + i, _mm256_castps_si256(_mm256_blendv_ps(w, s, m0)));
    }
    schreibeRest(ziel, maske, i, n, schwarz, weiss);
}

template <bool Strom>
__attribute__((target("avx2"))) void schreibeBreit(std::uint16_t* ziel, const std::uint64_t* maske,
                                                   std::size_t n, std::uint16_t schwarz,
                                                   std::uint16_t weiss) {
    // Lane k tests bit k of the 16 bits broadcast to every lane.
    const __m256i bits = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096,
                                           8192, 16384, static_cast<short>(32768));
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weiss));
    const __m256i s = _mm256_set1_epi16(static_cast<short>(schwarz));
    const __m256i unterschied = _mm256_xor_si256(w, s);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t wort = maske[i / 64];
        auto* z = reinterpret_cast<__m256i*>(ziel + i);
        if (wort == 0 || wort == ~std::uint64_t{0}) {
            const __m256i f = wort == 0 ? w : s;
            for (int k = 0; k < 4; ++k) speichere<Strom>(z + k, f);
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const __m256i b = _mm256_set1_epi16(static_cast<short>(wort >> (16 * k)));
            const __m256i m = _mm256_cmpeq_epi16(_mm256_and_si256(b, bits), bits);
            speichere<Strom>(z + k, _mm256_xor_si256(w, _mm256_and_si256(m, unterschied)));
        }
    }
    // The row's end, sixteen pixels at a time while there are sixteen.
    for (; i + 16 <= n; i += 16) {
        const __m256i b = _mm256_set1_epi16(static_cast<short>(maske[i / 64] >> (i % 64)));
        const __m256i m = _mm256_cmpeq_epi16(_mm256_and_si256(b, bits), bits);
        speichere<Strom>(ziel + i, _mm256_xor_si256(w, _mm256_and_si256(m, unterschied)));
    }
    schreibeRest(ziel, maske, i, n, schwarz, weiss);
}
#endif

template <class Pixel>
using Schreiber = void (*)(Pixel*, const std::uint64_t*, std::size_t, Pixel, Pixel);

// The widest vectors the processor that runs this has, asked once.
bool breiteVektoren() {
#if ZEICHENPULT_AVX
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

// strom: the writer may store past the caches, where the rows start at multiples of 32 bytes.
template <class Pixel>
Schreiber<Pixel> schreiber(Rasterbild::Vektoren v, bool strom = false) {
#if ZEICHENPULT_AVX
    if (v == Rasterbild::Vektoren::Breiteste && breiteVektoren())
        return strom ? Schreiber<Pixel>{schreibeBreit<true>}
                     : Schreiber<Pixel>{schreibeBreit<false>};
#else
    static_cast<void>(v);
    static_cast<void>(strom);
#endif
    return schreibeSchmal;
}

// Pictures from this size on are written past the caches: they do not fit them anyway, and the
// platform reads them from memory.
constexpr std::size_t stromAb = std::size_t{4} << 20;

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

// Writes all `worte` words of ziel: bits nach to nach + n - 1 are the n bits of quelle from bit
// von on, all others clear. Each word is made in a register and stored once.
inline void kopiereBits(std::uint64_t* ziel, std::size_t worte, std::size_t nach,
                        const std::uint64_t* quelle, std::size_t von, std::size_t n) {
    for (std::size_t w = 0; w < worte; ++w) {
        const std::size_t anfang = std::max(64 * w, nach);
        const std::size_t ende = std::min(64 * w + 64, nach + n);
        if (anfang >= ende) {
            ziel[w] = 0;
            continue;
        }
        // Up to 64 bits of quelle from bit `bit` on, which may span two words.
        const std::size_t bit = von + (anfang - nach), anzahl = ende - anfang;
        const std::size_t q = bit / 64, r = bit % 64;
        std::uint64_t v = quelle[q] >> r;
        if (r != 0 && r + anzahl > 64) v |= quelle[q + 1] << (64 - r);
        if (anzahl < 64) v &= (std::uint64_t{1} << anzahl) - 1;
        ziel[w] = v << (anfang - 64 * w);
    }
}

// The set cells of sixteen adjacent rows, one bit per column: bit x % 64 of word x / 64.
constexpr std::size_t worteZeile = (breiteM + 63) / 64;
constexpr std::size_t bandHoehe = 16;
using Band = std::array<std::array<std::uint64_t, worteZeile>, bandHoehe>;

#if defined(__SSE2__)
// Eight bytes of sixteen rows for the columns of word `wort` within [xVon, xBis): byte r of
// t[g] holds row y0 + r of columns 8 g to 8 g + 7, a bit each; rows past anzahl are clear.
void ladeTeil(const Matrix& m, std::size_t wort, std::size_t y0, std::size_t anzahl,
              std::size_t xVon, std::size_t xBis, __m128i* t) {
    const __m128i eins = _mm_set1_epi8(1);
    for (std::size_t g = 0; g < 8; ++g) {
        __m128i summe = _mm_setzero_si128();
        for (std::size_t j = 0; j < 8; ++j) {
            const std::size_t x = 64 * wort + 8 * g + j;
            if (x < xVon || x >= xBis) continue;
            const bool* flags = m.Punkte[x].data() + y0;
            __m128i v;
            if (anzahl == bandHoehe) {
                v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags));
            } else {
                alignas(16) unsigned char puffer[bandHoehe] = {};
                std::memcpy(puffer, flags, anzahl);
                v = _mm_load_si128(reinterpret_cast<const __m128i*>(puffer));
            }
            summe =
                _mm_or_si128(summe, _mm_slli_epi16(_mm_and_si128(v, eins), static_cast<int>(j)));
        }
        t[g] = summe;
    }
}

// Rows 16 nummer to 16 nummer + 15 of the columns [xVon, xBis) into the cleared band, from
// sixteen flags of each column at a time: the flags are 0 or 1 in each byte, so a column's
// flags shifted by j lie at bit j of their bytes, and eight columns ORed give a byte per row.
// Eight such bytes of each row, for 64 columns, are then gathered into the row's word.
void ladeSechzehn(const Matrix& m, std::size_t nummer, std::size_t xVon, std::size_t xBis,
                  Band& band) {
    const std::size_t y0 = bandHoehe * nummer;
    const std::size_t anzahl = std::min(bandHoehe, hoeheM - y0);
    const __m128i eins = _mm_set1_epi8(1);
    for (std::size_t wort = xVon / 64; wort * 64 < xBis; ++wort) {
        __m128i t[8];
        if (anzahl == bandHoehe && 64 * wort >= xVon && 64 * wort + 64 <= xBis) {
            // All 64 columns, all sixteen rows: the same without a test for each.
            const bool* spalte = m.Punkte[64 * wort].data() + y0;
            for (std::size_t g = 0; g < 8; ++g) {
                __m128i summe = _mm_setzero_si128();
                for (int j = 0; j < 8; ++j) {
                    const __m128i v = _mm_loadu_si128(
                        reinterpret_cast<const __m128i*>(spalte + (8 * g + j) * hoeheM));
                    summe = _mm_or_si128(summe, _mm_slli_epi16(_mm_and_si128(v, eins), j));
                }
                t[g] = summe;
            }
        } else {
            ladeTeil(m, wort, y0, anzahl, xVon, xBis, t);
        }
        // Byte r of t[g] to byte g of row r: pairs, then quads, then the rows' eight bytes.
        const __m128i a0 = _mm_unpacklo_epi8(t[0], t[1]), a1 = _mm_unpackhi_epi8(t[0], t[1]);
        const __m128i a2 = _mm_unpacklo_epi8(t[2], t[3]), a3 = _mm_unpackhi_epi8(t[2], t[3]);
        const __m128i a4 = _mm_unpacklo_epi8(t[4], t[5]), a5 = _mm_unpackhi_epi8(t[4], t[5]);
        const __m128i a6 = _mm_unpacklo_epi8(t[6], t[7]), a7 = _mm_unpackhi_epi8(t[6], t[7]);
        const __m128i b[8] = {_mm_unpacklo_epi16(a0, a2), _mm_unpackhi_epi16(a0, a2),
                              _mm_unpacklo_epi16(a1, a3), _mm_unpackhi_epi16(a1, a3),
                              _mm_unpacklo_epi16(a4, a6), _mm_unpackhi_epi16(a4, a6),
                              _mm_unpacklo_epi16(a5, a7), _mm_unpackhi_epi16(a5, a7)};
        for (std::size_t k = 0; k < 4; ++k) {
            // Rows 4k to 4k + 3.
            const __m128i c0 = _mm_unpacklo_epi32(b[k], b[k + 4]);
            const __m128i c1 = _mm_unpackhi_epi32(b[k], b[k + 4]);
            std::uint64_t zeilen[4];
            std::memcpy(&zeilen[0], &c0, 16);
            std::memcpy(&zeilen[2], &c1, 16);
            for (std::size_t r = 0; r < 4; ++r) band[4 * k + r][wort] = zeilen[r];
        }
    }
}
#endif

}  // namespace

void Rasterbild::Fuellen(const Malflaeche& mal, unsigned char* daten, int breite, int hoehe,
                         std::ptrdiff_t bytesProZeile, const Pixelformat& format) {
    if (!stand) stand = std::make_unique<Bildstand>();
    Brettzugang::Festhalten(mal, *stand);
    Fuellen(*stand, 0, 0, breite, hoehe, daten, bytesProZeile, format);
}

void Rasterbild::Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite, int hoehe,
                         std::ptrdiff_t bytesProZeile, const Pixelformat& format) {
    fuellen(m, zoom, 0, 0, breite, hoehe, daten, bytesProZeile, format);
}

void Rasterbild::Fuellen(const Bildstand& s, int links, int oben, int breite, int hoehe,
                         unsigned char* daten, std::ptrdiff_t bytesProZeile,
                         const Pixelformat& format) {
    fuellen(s.Bild, s.Zoom, links, oben, breite, hoehe, daten, bytesProZeile, format);
}

namespace {

// The cell a raster position shows, with the colour function's stand-in for none.
std::int64_t zelle(std::int64_t position, float zoom) {
    return Zellregel::Rasterzelle(static_cast<float>(position), zoom).value_or(-1);
}

// The cells [von, bis) of an axis of `anzahl` that the positions anfang to anfang + laenge - 1
// show. The mapping is monotonic where the quotients stay far inside the float range; at a zoom
// so small that they may leave it, every cell counts.
void achse(float zoom, std::int64_t anfang, std::int64_t laenge, std::int64_t anzahl,
           std::int64_t& von, std::int64_t& bis) {
    constexpr float kleinsterZoom = 1.0f / 1024.0f;
    if (!(std::fabs(zoom) >= kleinsterZoom) || !std::isfinite(zoom)) {
        von = 0;
        bis = anzahl;
        return;
    }
    const std::int64_t a = zelle(anfang, zoom);
    const std::int64_t b = zelle(anfang + laenge - 1, zoom);
    von = std::clamp<std::int64_t>(std::min(a, b), 0, anzahl);
    bis = std::clamp<std::int64_t>(std::max(a, b) + 1, 0, anzahl);
}

}  // namespace

Zellbereich Rasterbild::Zellen(float zoom, int links, int oben, int breite, int hoehe) {
    if (breite <= 0 || hoehe <= 0) return {};
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    achse(zoom, links, breite, Matrix::Breite, x0, x1);
    achse(zoom, oben, hoehe, Matrix::Hoehe, y0, y1);
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - 1, y1 - 1};
}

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
                         unsigned char* daten, std::ptrdiff_t bytesProZeile,
                         const Pixelformat& format) {
    if (!daten || breite <= 0 || hoehe <= 0) return;
    if (format.Bytes != 2 && format.Bytes != 4) return;
    constexpr std::int64_t grenze = std::numeric_limits<int>::max();
    if (static_cast<std::int64_t>(links) + breite - 1 > grenze ||
        static_cast<std::int64_t>(oben) + hoehe - 1 > grenze)
        return;
    const auto zeilenBytes =
        static_cast<std::size_t>(breite) * static_cast<std::size_t>(format.Bytes);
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

#if !defined(__SSE2__)
    // Eight flags of a column, rows 8 wort to 8 wort + 7, as the bytes of a word.
    const auto acht = [&m](std::size_t x, std::size_t wort) {
        const bool* flags = m.Punkte[x].data() + 8 * wort;
        std::uint64_t w = 0;
        if (8 * wort + 8 <= hoeheM)
            std::memcpy(&w, flags, 8);
        else
            std::memcpy(&w, flags, hoeheM - 8 * wort);
        return w & 0x0101010101010101u;
    };
#endif

    // Where each cell's pixels lie: the columns of a cell share one run, and the cells come in
    // order, left to right.
    constexpr std::size_t worte = (breiteM + 63) / 64;
    // Only the entries of visible cells are written and read, so the arrays are not cleared.
    std::array<std::uint64_t, worte> sichtbar{};
    std::array<std::uint32_t, breiteM> anfang;
    std::array<std::uint32_t, breiteM> ende;
    // For a cell whose pixels lie within one word of the mask, as nearly all do: that word and
    // its bits there, so a black cell costs one OR. zellBits is 0 for the others.
    std::array<std::uint16_t, breiteM> zellWort;
    std::array<std::uint64_t, breiteM> zellBits;
    // Whether each visible cell has one pixel, the next cell the next pixel, as at zoom 1: then
    // the cells' bits are the row's pixels, from pixel einsPixel on for cells einsZelle to
    // einsZelle + einsAnzahl - 1.
    bool eins = true;
    std::size_t einsPixel = 0, einsZelle = 0, einsAnzahl = 0;
    {
        std::uint32_t p = 0;
        for (const Spaltenlauf& lauf : spaltenlaeufe) {
            const auto n = static_cast<std::uint32_t>(lauf.Laenge);
            if (lauf.Index != ausserhalb) {
                sichtbar[lauf.Index / 64] |= std::uint64_t{1} << (lauf.Index % 64);
                anfang[lauf.Index] = p;
                ende[lauf.Index] = p + n;
                zellBits[lauf.Index] = 0;
                if (p / 64 == (p + n - 1) / 64) {
                    zellWort[lauf.Index] = static_cast<std::uint16_t>(p / 64);
                    zellBits[lauf.Index] = (~std::uint64_t{0} >> (64 - n)) << (p % 64);
                }
                if (einsAnzahl == 0) {
                    einsPixel = p;
                    einsZelle = lauf.Index;
                }
                eins = eins && n == 1 && lauf.Index == einsZelle + einsAnzahl &&
                       p == einsPixel + einsAnzahl;
                ++einsAnzahl;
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

    // The set cells of eight adjacent rows, one bit per column, worked out together from eight
    // flags of each column at a time, so that a row's cells are not read one by one across the
    // whole matrix. The flags are 0 or 1 in each byte, so a column's word shifted by j puts its
    // rows' flags at bit j of their bytes.
    Band band{};
    std::size_t bandNummer = std::numeric_limits<std::size_t>::max();
    const auto ladeBand = [&](std::size_t nummer) {
        bandNummer = nummer;
        for (auto& zeileBits : band) zeileBits.fill(0);
#if defined(__SSE2__)
        ladeSechzehn(m, nummer, xVon, xBis, band);
#else
        for (std::size_t haelfte = 0; haelfte < 2; ++haelfte) {
            const std::size_t acht8 = 2 * nummer + haelfte;
            if (8 * acht8 >= hoeheM) break;
            for (std::size_t gruppe = xVon / 8; gruppe * 8 < xBis; ++gruppe) {
                // Byte r for row 8 acht8 + r, with bit j for column 8 gruppe + j.
                std::uint64_t t = 0;
                for (std::size_t j = 0; j < 8; ++j) {
                    const std::size_t x = 8 * gruppe + j;
                    if (x >= xVon && x < xBis) t |= acht(x, acht8) << j;
                }
                if (t == 0) continue;
                for (std::size_t r = 0; r < 8; ++r)
                    band[8 * haelfte + r][gruppe / 8] |= ((t >> (8 * r)) & 0xFF)
                                                         << (8 * (gruppe % 8));
            }
        }
#endif
    };

    // What a row shows follows from its key: the cells of matrix row y where it has a set pixel;
    // otherwise only what the colour rule gives a cell that is not set, which depends on the
    // row only through whether it is a frame row.
    constexpr std::int64_t schwarzeZeile = -2;
    constexpr std::int64_t weisseZeile = -1;
    std::int64_t vorige = std::numeric_limits<std::int64_t>::min();
    const bool strom = zeilenBytes * static_cast<std::size_t>(hoehe) >= stromAb &&
                       reinterpret_cast<std::uintptr_t>(daten) % 32 == 0 && bytesProZeile % 32 == 0;
    const Schreiber<std::uint32_t> schreibe32 = schreiber<std::uint32_t>(vektoren, strom);
    const Schreiber<std::uint16_t> schreibe16 = schreiber<std::uint16_t>(vektoren, strom);
    const auto schwarz16 = static_cast<std::uint16_t>(format.Schwarz);
    const auto weiss16 = static_cast<std::uint16_t>(format.Weiss);
    maske.resize((static_cast<std::size_t>(breite) + 63) / 64);

    // Sets the pixels of the black cells that show, one cell at a time. The cells come left to
    // right, so the word being made stays in a register until the next cell lies in another.
    const auto setzeZellen = [&](const std::uint64_t* schwarzeZellen) {
        std::size_t wortNummer = 0;
        std::uint64_t wort = 0;
        for (std::size_t w = 0; w < worte; ++w) {
            std::uint64_t bits = schwarzeZellen[w] & sichtbar[w];
            while (bits != 0) {
                const std::size_t x = 64 * w + static_cast<std::size_t>(std::countr_zero(bits));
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
    };

    for (int i = 0; i < hoehe; ++i) {
        const std::int64_t y = zelle(static_cast<std::int64_t>(oben) + i, zoom);
        const bool rahmenzeile = Zellregel::Zellfarbe(-1, y, false) == Malflaeche::Schwarz;
        // The set cells of the row that show; a row with none shows what the rows below the
        // matrix show.
        const std::uint64_t* zeileBits = nullptr;
        bool belegteZeile = false;
        if (!rahmenzeile && y >= yVon && y < yBis) {
            const auto zy = static_cast<std::size_t>(y);
            if (zy / bandHoehe != bandNummer) ladeBand(zy / bandHoehe);
            zeileBits = band[zy % bandHoehe].data();
            for (std::size_t w = 0; w < worte; ++w)
                belegteZeile = belegteZeile || (zeileBits[w] & sichtbar[w]) != 0;
        }
        std::int64_t schluessel = y;
        if (!belegteZeile) schluessel = rahmenzeile ? schwarzeZeile : weisseZeile;

        // Each distinct row is worked out once, for all the rows that show the same: which of
        // its pixels are black.
        if (schluessel != vorige) {
            vorige = schluessel;
            if (!eins || rahmenzeile) std::fill(maske.begin(), maske.end(), std::uint64_t{0});
            if (rahmenzeile) {
                setzeBits(maske.data(), 0, static_cast<std::size_t>(breite));
            } else {
                std::array<std::uint64_t, worte> schwarzeZellen = rahmen;
                if (belegteZeile)
                    for (std::size_t w = 0; w < worte; ++w) schwarzeZellen[w] |= zeileBits[w];
                if (eins) {
                    kopiereBits(maske.data(), maske.size(), einsPixel, schwarzeZellen.data(),
                                einsZelle, einsAnzahl);
                } else {
                    setzeZellen(schwarzeZellen.data());
                }
            }
        }
        unsigned char* zeile = daten + i * bytesProZeile;
        if (format.Bytes == 4) {
            schreibe32(reinterpret_cast<std::uint32_t*>(zeile), maske.data(),
                       static_cast<std::size_t>(breite), format.Schwarz, format.Weiss);
        } else {
            schreibe16(reinterpret_cast<std::uint16_t*>(zeile), maske.data(),
                       static_cast<std::size_t>(breite), schwarz16, weiss16);
        }
    }
#if ZEICHENPULT_AVX
    // Stores past the caches are ordered with the others only after a fence.
    if (strom) _mm_sfence();
#endif
}

}  // namespace zeichenpult::intern
