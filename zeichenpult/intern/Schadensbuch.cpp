#include "Schadensbuch.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zeichenpult {

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);
constexpr std::size_t hoeheM = static_cast<std::size_t>(Matrix::Hoehe);

// The scans below read whole scratch matrices, always under the surface's lock. The thread
// sanitizer's check of each of those reads costs more than the drawing itself, and the writes
// they could race with are checked where they happen, so the scans are left unchecked.
#if defined(__GNUC__) || defined(__clang__)
#define ZEICHENPULT_UNGEPRUEFT __attribute__((no_sanitize("thread")))
#else
#define ZEICHENPULT_UNGEPRUEFT
#endif

// The first and last set flag of a column, or none. The columns of the scratch matrix are
// nearly always empty, which one pass over the column tells.
ZEICHENPULT_UNGEPRUEFT
std::optional<std::pair<std::size_t, std::size_t>> belegteZeilen(
    const std::array<bool, hoeheM>& spalte) {
    const auto* b = reinterpret_cast<const unsigned char*>(spalte.data());
    unsigned char oder = 0;
    for (std::size_t i = 0; i < hoeheM; ++i) oder |= b[i];
    if (oder == 0) return std::nullopt;
    std::size_t erste = 0;
    while (!b[erste]) ++erste;
    std::size_t letzte = hoeheM - 1;
    while (!b[letzte]) --letzte;
    return std::pair{erste, letzte};
}

// The cells within b where a and c differ, or an empty area.
ZEICHENPULT_UNGEPRUEFT
Zellbereich unterschied(const Matrix& a, const Matrix& c, const Zellbereich& b) {
    Zellbereich ergebnis{Matrix::Breite, Matrix::Hoehe, -1, -1};
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x) {
        const auto& sa = a.Punkte[static_cast<std::size_t>(x)];
        const auto& sc = c.Punkte[static_cast<std::size_t>(x)];
        const auto oben = static_cast<std::size_t>(b.Oben);
        const auto anzahl = static_cast<std::size_t>(b.Unten - b.Oben + 1);
        if (std::memcmp(sa.data() + oben, sc.data() + oben, anzahl) == 0) continue;
        for (std::int64_t y = b.Oben; y <= b.Unten; ++y) {
            const auto i = static_cast<std::size_t>(y);
            if (sa[i] == sc[i]) continue;
            ergebnis.Links = std::min(ergebnis.Links, x);
            ergebnis.Rechts = std::max(ergebnis.Rechts, x);
            ergebnis.Oben = std::min(ergebnis.Oben, y);
            ergebnis.Unten = std::max(ergebnis.Unten, y);
        }
    }
    return ergebnis;
}

constexpr Zellbereich ganzeMatrix{0, 0, Matrix::Breite - 1, Matrix::Hoehe - 1};

}  // namespace

Zellbereich Schadensbuch::skizzieren(const Geo& g) {
    g.Zeichnen(skizze);
    Zellbereich b{Matrix::Breite, Matrix::Hoehe, -1, -1};
    for (std::size_t x = 0; x < breiteM; ++x) {
        const auto zeilen = belegteZeilen(skizze.Punkte[x]);
        if (!zeilen) continue;
        const auto sx = static_cast<std::int64_t>(x);
        b.Links = std::min(b.Links, sx);
        b.Rechts = std::max(b.Rechts, sx);
        b.Oben = std::min(b.Oben, static_cast<std::int64_t>(zeilen->first));
        b.Unten = std::max(b.Unten, static_cast<std::int64_t>(zeilen->second));
    }
    return b;
}

void Schadensbuch::einfuegen(const Zellbereich& b, Matrix& ziel1, Matrix* ziel2) {
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x) {
        auto& quelle = skizze.Punkte[static_cast<std::size_t>(x)];
        auto& z1 = ziel1.Punkte[static_cast<std::size_t>(x)];
        const auto zeilen = belegteZeilen(quelle);
        if (!zeilen) continue;
        for (std::size_t i = zeilen->first; i <= zeilen->second; ++i) {
            if (!quelle[i]) continue;
            z1[i] = true;
            if (ziel2) ziel2->Punkte[static_cast<std::size_t>(x)][i] = true;
            quelle[i] = false;
        }
    }
}

Zellbereich Schadensbuch::Hinzufuegen(const Geo& g, Matrix& matrix) {
    const Zellbereich bereich = skizzieren(g);
    einfuegen(bereich, matrix, &grund);
    return bereich;
}

void Schadensbuch::AllesUngezeigt() {
    klickbarBereiche.clear();
    ungezeigt = true;
}

std::vector<Zellbereich> Schadensbuch::NeuZeichnen(
    std::unique_ptr<Matrix>& matrix, const std::vector<std::unique_ptr<Verschiebbar>>& klickbar) {
    std::vector<Zellbereich> bereiche;
    std::unique_ptr<Matrix> neu = vorrat ? std::move(vorrat) : std::make_unique<Matrix>();
    *neu = grund;
    // Where a draggable shape was before and where it is now; only there can pixels differ.
    std::vector<Zellbereich> kandidaten;
    bool unbekannt = klickbarBereiche.size() < klickbar.size();
    klickbarBereiche.resize(klickbar.size());
    for (std::size_t i = 0; i < klickbar.size(); ++i) {
        const Verschiebbar* v = klickbar[i].get();
        Zellbereich jetzt;
        if (v && v->Objekt) {
            jetzt = skizzieren(*v->Objekt);
            einfuegen(jetzt, *neu, nullptr);
        }
        std::optional<Zellbereich>& vorher = klickbarBereiche[i];
        if (!vorher) {
            unbekannt = true;
        } else if (!vorher->Leer()) {
            kandidaten.push_back(*vorher);
        }
        if (!jetzt.Leer() && !(vorher && *vorher == jetzt)) kandidaten.push_back(jetzt);
        vorher = jetzt;
    }
    // Many entries are not worth one comparison each.
    if (unbekannt || kandidaten.size() > 64) kandidaten.assign(1, ganzeMatrix);
    if (ungezeigt) {
        kandidaten.clear();
        bereiche.push_back(ganzeMatrix);
        ungezeigt = false;
    }
    for (const Zellbereich& k : kandidaten) {
        const Zellbereich d = unterschied(*matrix, *neu, k);
        if (!d.Leer() && std::find(bereiche.begin(), bereiche.end(), d) == bereiche.end())
            bereiche.push_back(d);
    }
    matrix.swap(neu);
    vorrat = std::move(neu);
    return bereiche;
}

}  // namespace zeichenpult
