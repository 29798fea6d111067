#include "Abgleich.h"

#include <algorithm>
#include <cstring>

namespace zeichenpult::intern {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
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

}  // namespace

Abgleich::Abgleich() : gemeldet(NewMatrix()) {}

void Abgleich::Gemeldet(const Matrix& m, std::span<const Zellbereich> bereiche) {
    for (const Zellbereich& b : bereiche) Uebernehmen(m, gemeldet, b);
}

void Abgleich::AllesGemeldet(const Matrix& m) {
    gemeldet = m;
    // Everything named: nothing of unknown place is left.
    unbekannt = false;
    gefragt = false;
}

void Abgleich::Abgleichen(const Matrix& m, std::vector<Zellbereich>& bereiche) {
    gefragt = false;
    if (!unbekannt) return;
    unbekannt = false;
    std::vector<Zellbereich> neu;
    Unterschiede(gemeldet, m, neu);
    for (const Zellbereich& b : neu) Uebernehmen(m, gemeldet, b);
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

void Abgleich::Unterschiede(const Matrix& a, const Matrix& b, std::vector<Zellbereich>& bereiche) {
    // The block is compared in long runs of columns, which the library's memcmp does a vector at
    // a time; only a run that differs is looked at column by column.
    constexpr std::size_t spaltenJeLauf = 16;
    constexpr std::size_t hoehe = static_cast<std::size_t>(Matrix::Hoehe);
    const Zellbereich ganzeSpalte{0, 0, 0, Matrix::Hoehe - 1};
    Zellbereich lauf;
    for (std::size_t x0 = 0; x0 < breiteM; x0 += spaltenJeLauf) {
        const std::size_t n = std::min(spaltenJeLauf, breiteM - x0);
        const auto sx0 = static_cast<std::int64_t>(x0);
        const unsigned char* pa = zellen(a, sx0, ganzeSpalte);
        if (std::memcmp(pa, zellen(b, sx0, ganzeSpalte), n * hoehe) == 0) {
            if (!lauf.Leer()) bereiche.push_back(lauf);
            lauf = {};
            continue;
        }
        for (std::size_t x = x0; x < x0 + n; ++x) {
            const auto sx = static_cast<std::int64_t>(x);
            const Zellbereich spalte{sx, 0, sx, Matrix::Hoehe - 1};
            const Zellbereich d = Unterschied(zellen(a, sx, spalte), b, spalte);
            if (d.Leer()) {
                if (!lauf.Leer()) bereiche.push_back(lauf);
                lauf = {};
            } else {
                lauf = Zellbereich::Umfassend(lauf, d);
            }
        }
    }
    if (!lauf.Leer()) bereiche.push_back(lauf);
    Falten(bereiche);
}

}  // namespace zeichenpult::intern
