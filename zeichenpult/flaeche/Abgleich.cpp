#include "flaeche/Abgleich.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZEICHENPULT_X86 1
#endif

namespace zeichenpult::intern {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);
// The block's cells, 64 to a word: 200,000 fill 3,125 words exactly.
constexpr std::size_t woerter = breiteM * hoeheM / 64;
static_assert(woerter * 64 == breiteM * hoeheM);
// The words are looked at five at a time, which they divide.
constexpr std::size_t funf = 5;
static_assert(woerter % funf == 0);
constexpr std::size_t bloecke = woerter / funf;
constexpr std::size_t hoechstensBereiche = 16;

std::size_t zeilen(const Zellbereich& b) { return static_cast<std::size_t>(b.Unten - b.Oben + 1); }

// Column x of m from row b.Oben on, as bytes. Read past the matrix's indices, so that no watch
// counts the column.
const unsigned char* zellen(const Matrix& m, std::int64_t x, const Zellbereich& b) {
    return reinterpret_cast<const unsigned char*>(m.Punkte[static_cast<std::size_t>(x)].data()) +
           b.Oben;
}

unsigned char* zellen(Matrix& m, std::int64_t x, const Zellbereich& b) {
    return const_cast<unsigned char*>(zellen(static_cast<const Matrix&>(m), x, b));
}

// The area cut to the matrix; the areas named are always inside it, this keeps a copy so.
Zellbereich imBrett(const Zellbereich& b) {
    Zellbereich c{std::max<std::int64_t>(b.Links, 0), std::max<std::int64_t>(b.Oben, 0),
                  std::min<std::int64_t>(b.Rechts, Matrix::Breite - 1),
                  std::min<std::int64_t>(b.Unten, Matrix::Hoehe - 1)};
    return c.Leer() ? Zellbereich{} : c;
}

// The 64 cells from p on as bits, cell i in bit i: set where the byte is not 0.
std::uint64_t packen(const unsigned char* p) {
#if defined(ZEICHENPULT_X86)
    const __m128i null = _mm_setzero_si128();
    std::uint64_t leer = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        leer |= static_cast<std::uint64_t>(
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, null))))
                << (16 * k);
    }
    return ~leer;
#else
    std::uint64_t r = 0;
    for (unsigned i = 0; i < 64; ++i) r |= static_cast<std::uint64_t>(p[i] != 0) << i;
    return r;
#endif
}

// The first word from w on whose cells differ from bits, or woerter. The whole block is read
// once; with the widest vectors the processor has, as this runs after every change of unknown
// place and must cost no more than a fresh redraw's clearing of the block.
// belegt: bit b set when a word of the five from 5 b on is not 0; five words that are 0, whose
// cells are all 0 too, are passed over with one test.
using Suche = std::size_t (*)(const unsigned char* p, const std::uint64_t* bits,
                              const std::uint64_t* belegt, std::size_t w);

bool frei(const std::uint64_t* belegt, std::size_t w) {
    const std::size_t b = w / funf;
    return ((belegt[b / 64] >> (b % 64)) & 1) == 0;
}

std::size_t sucheEinfach(const unsigned char* p, const std::uint64_t* bits, const std::uint64_t*,
                         std::size_t w) {
    while (w < woerter && packen(p + 64 * w) == bits[w]) ++w;
    return w;
}

#if defined(ZEICHENPULT_X86)
// The cells of word i as bits, with each width.
[[gnu::target("avx2")]] inline std::uint64_t maskeAvx2(const unsigned char* p, std::size_t i) {
    const __m256i null = _mm256_setzero_si256();
    const auto* q = reinterpret_cast<const __m256i*>(p + 64 * i);
    const auto a =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(q), null)));
    const auto b = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(q + 1), null)));
    return ~(a | static_cast<std::uint64_t>(b) << 32);
}

[[gnu::target("avx512bw")]] inline std::uint64_t maskeAvx512(const unsigned char* p,
                                                             std::size_t i) {
    const __m512i v = _mm512_loadu_si512(p + 64 * i);
    return static_cast<std::uint64_t>(_mm512_test_epi8_mask(v, v));
}

// Whether the cells of the five words from w on are all 0.
[[gnu::target("avx2")]] inline bool leerAvx2(const unsigned char* p, std::size_t w) {
    const auto* q = reinterpret_cast<const __m256i*>(p + 64 * w);
    __m256i v = _mm256_loadu_si256(q);
    for (std::size_t k = 1; k < 2 * funf; ++k) v = _mm256_or_si256(v, _mm256_loadu_si256(q + k));
    return _mm256_testz_si256(v, v) != 0;
}

[[gnu::target("avx512bw")]] inline bool leerAvx512(const unsigned char* p, std::size_t w) {
    __m512i v = _mm512_loadu_si512(p + 64 * w);
    for (std::size_t k = 1; k < funf; ++k)
        v = _mm512_or_si512(v, _mm512_loadu_si512(p + 64 * (w + k)));
    return _mm512_test_epi8_mask(v, v) == 0;
}

// Five words a test, which 3,125 divide; before and after a run that differs, one at a time.
#define ZEICHENPULT_SUCHE(maske, leer)                                             \
    for (; w % funf != 0 && w < woerter; ++w)                                      \
        if (maske(p, w) != bits[w]) return w;                                      \
    for (; w < woerter; w += funf) {                                               \
        if (frei(belegt, w) && leer(p, w)) continue;                               \
        std::uint64_t d = 0;                                                       \
        for (std::size_t k = 0; k < funf; ++k) d |= maske(p, w + k) ^ bits[w + k]; \
        if (d != 0) break;                                                         \
    }                                                                              \
    for (; w < woerter; ++w)                                                       \
        if (maske(p, w) != bits[w]) return w;                                      \
    return w

[[gnu::target("avx2")]] std::size_t sucheAvx2(const unsigned char* p, const std::uint64_t* bits,
                                              const std::uint64_t* belegt, std::size_t w) {
    ZEICHENPULT_SUCHE(maskeAvx2, leerAvx2);
}

[[gnu::target("avx512bw")]] std::size_t sucheAvx512(const unsigned char* p,
                                                    const std::uint64_t* bits,
                                                    const std::uint64_t* belegt, std::size_t w) {
    ZEICHENPULT_SUCHE(maskeAvx512, leerAvx512);
}

#undef ZEICHENPULT_SUCHE
#endif

Suche suche() {
#if defined(ZEICHENPULT_X86)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) return sucheAvx512;
    if (__builtin_cpu_supports("avx2")) return sucheAvx2;
#endif
    return sucheEinfach;
}

// The whole block of flags, read as the bytes it is made of.
const unsigned char* block(const Matrix& m) {
    static_assert(sizeof(Matrix::Feld) == breiteM * hoeheM);
    return reinterpret_cast<const unsigned char*>(&m.Punkte);
}

// Runs of adjacent columns with cells that differ, as the comparison finds them in order.
class Laeufe {
public:
    explicit Laeufe(std::vector<Zellbereich>& ziel) : ziel(ziel) {}
    ~Laeufe() {
        if (!lauf.Leer()) ziel.push_back(lauf);
    }
    Laeufe(const Laeufe&) = delete;
    Laeufe& operator=(const Laeufe&) = delete;

    // Cells erste..letzte of the block, all in one column.
    void Spalte(std::size_t erste, std::size_t letzte) {
        const auto x = static_cast<std::int64_t>(erste / hoeheM);
        if (!lauf.Leer() && x > lauf.Rechts + 1) {
            ziel.push_back(lauf);
            lauf = {};
        }
        lauf = Zellbereich::Umfassend(lauf, {x, static_cast<std::int64_t>(erste % hoeheM), x,
                                             static_cast<std::int64_t>(letzte % hoeheM)});
    }

private:
    std::vector<Zellbereich>& ziel;
    Zellbereich lauf;
};

}  // namespace

Abgleich::Abgleich() : bits(woerter, 0), belegt(bloecke / 64 + 1, 0) {}

void Abgleich::setzen(std::size_t w, std::uint64_t wert) {
    bits[w] = wert;
    const std::size_t b = w / funf;
    std::uint64_t irgendwas = 0;
    for (std::size_t k = b * funf; k < (b + 1) * funf; ++k) irgendwas |= bits[k];
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    belegt[b / 64] = irgendwas != 0 ? belegt[b / 64] | bit : belegt[b / 64] & ~bit;
}

void Abgleich::gefaltet(const Zellbereich& b) {
    Zellbereich alle = b;
    for (const Zellbereich& o : offen) alle = Zellbereich::Umfassend(alle, o);
    offen.assign(1, alle);
}

void Abgleich::AllesGemeldet(const Matrix& m) {
    const unsigned char* p = block(m);
    for (std::size_t w = 0; w < woerter; ++w) setzen(w, packen(p + 64 * w));
    // Everything named: nothing of unknown place is left.
    offen.clear();
    allesOffen = false;
    unbekannt = false;
    gefragt = false;
}

bool Abgleich::Leeren(Matrix& m) const {
    if (unbekannt) return false;
    auto* p = const_cast<unsigned char*>(block(m));
    // Only the runs of five words that hold anything; a board full of them is cleared at once.
    std::size_t voll = 0;
    for (const std::uint64_t b : belegt) voll += static_cast<std::size_t>(std::popcount(b));
    if (allesOffen || voll > bloecke / 4) {
        std::memset(p, 0, woerter * 64);
    } else {
        for (std::size_t i = 0; i < belegt.size(); ++i) {
            for (std::uint64_t b = belegt[i]; b != 0; b &= b - 1) {
                const std::size_t block = i * 64 + static_cast<std::size_t>(std::countr_zero(b));
                std::memset(p + 64 * funf * block, 0, 64 * funf);
            }
        }
    }
    for (const Zellbereich& bereich : offen) {
        const Zellbereich b = imBrett(bereich);
        if (b.Leer()) continue;
        for (std::int64_t x = b.Links; x <= b.Rechts; ++x)
            std::memset(zellen(m, x, b), 0, zeilen(b));
    }
    return true;
}

void Abgleich::Abgleichen(const Matrix& m, std::vector<Zellbereich>& bereiche) {
    gefragt = false;
    if (!unbekannt) return;
    unbekannt = false;
    const std::size_t anfang = bereiche.size();
    if (std::exchange(allesOffen, false)) {
        // The first comparison: the bits are taken from the matrix, and the whole board is named.
        const unsigned char* p = block(m);
        for (std::size_t w = 0; w < woerter; ++w) setzen(w, packen(p + 64 * w));
        offen.assign(1, {0, 0, Matrix::Breite - 1, Matrix::Hoehe - 1});
    } else {
        Laeufe laeufe(bereiche);
        static const Suche naechster = suche();
        const unsigned char* p = block(m);
        for (std::size_t w = naechster(p, bits.data(), belegt.data(), 0); w < woerter;
             w = naechster(p, bits.data(), belegt.data(), w + 1)) {
            const std::uint64_t jetzt = packen(p + 64 * w);
            const std::uint64_t d = jetzt ^ bits[w];
            setzen(w, jetzt);
            // A word's 64 cells lie in one column or in two adjacent ones.
            const std::size_t basis = 64 * w;
            const std::size_t erste = basis + static_cast<std::size_t>(std::countr_zero(d));
            const std::size_t letzte = basis + 63 - static_cast<std::size_t>(std::countl_zero(d));
            const std::size_t grenze = (erste / hoeheM + 1) * hoeheM;
            if (letzte < grenze) {
                laeufe.Spalte(erste, letzte);
                continue;
            }
            const unsigned schnitt = static_cast<unsigned>(grenze - basis);
            const std::uint64_t unten = d & ((std::uint64_t{1} << schnitt) - 1);
            const std::uint64_t oben = d >> schnitt;
            laeufe.Spalte(erste, basis + 63 - static_cast<std::size_t>(std::countl_zero(unten)));
            laeufe.Spalte(grenze + static_cast<std::size_t>(std::countr_zero(oben)), letzte);
        }
    }
    // Named since the last comparison: their bits were old, the view is told them again.
    bereiche.insert(bereiche.end(), offen.begin(), offen.end());
    offen.clear();
    std::vector<Zellbereich> neu(bereiche.begin() + static_cast<std::ptrdiff_t>(anfang),
                                 bereiche.end());
    Falten(neu);
    bereiche.resize(anfang);
    bereiche.insert(bereiche.end(), neu.begin(), neu.end());
}

void Abgleich::Falten(std::vector<Zellbereich>& bereiche) {
    if (bereiche.size() <= hoechstensBereiche) return;
    Zellbereich alle;
    for (const Zellbereich& b : bereiche) alle = Zellbereich::Umfassend(alle, b);
    bereiche.assign(1, alle);
}

void Abgleich::Merken(const Matrix& m, const Zellbereich& b, std::vector<unsigned char>& ziel) {
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x) {
        const unsigned char* z = zellen(m, x, b);
        ziel.insert(ziel.end(), z, z + zeilen(b));
    }
}

void Abgleich::Uebernehmen(const Matrix& quelle, Matrix& ziel, const Zellbereich& bereich) {
    const Zellbereich b = imBrett(bereich);
    if (b.Leer()) return;
    const std::size_t n = zeilen(b);
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x) {
        unsigned char* z = zellen(ziel, x, b);
        const unsigned char* q = zellen(quelle, x, b);
        // A small shape's few cells are quicker copied one by one than through a call.
        if (n <= 16) {
            for (std::size_t i = 0; i < n; ++i) z[i] = q[i];
        } else {
            std::memcpy(z, q, n);
        }
    }
}

Zellbereich Abgleich::Unterschied(const unsigned char* alt, const Matrix& m, const Zellbereich& b) {
    Zellbereich d;
    const std::size_t n = zeilen(b);
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x, alt += n) {
        const unsigned char* jetzt = zellen(m, x, b);
        if (std::memcmp(alt, jetzt, n) == 0) continue;
        std::size_t erste = 0, letzte = n - 1;
        while (alt[erste] == jetzt[erste]) ++erste;
        while (alt[letzte] == jetzt[letzte]) --letzte;
        d = Zellbereich::Umfassend(d, {x, b.Oben + static_cast<std::int64_t>(erste), x,
                                       b.Oben + static_cast<std::int64_t>(letzte)});
    }
    return d;
}

}  // namespace zeichenpult::intern
