#include "Schadensbuch.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zeichenpult::intern {

namespace {
// No shape of Objekte is of a type that draws what it likes.
constexpr std::size_t keine = std::numeric_limits<std::size_t>::max();
}  // namespace

Schadensbuch::Schadensbuch(std::unique_ptr<Matrix>& matrix, const Formen& objekte,
                           const Eintraege& klickbar)
    : matrix(matrix),
      objekte(objekte),
      klickbar(klickbar),
      grund(NewMatrix()),
      ersteFremde(keine) {}

void Schadensbuch::Hinzugefuegt(const Geo& o, std::size_t index, bool eigene,
                                const Zellbereich& geaendert) {
    if (eigene) {
        if (ersteFremde == keine) o.Zeichnen(grund);
    } else if (Abdruck a = Abdruck::Von(o); a.Typ != Abdruck::Art::Fremd) {
        a.Spur = geaendert;
        a.Index = index;
        uebergeben.push_back(a);
    } else if (ersteFremde == keine) {
        ersteFremde = index;
    }
}

void Schadensbuch::Verschiebbares(const Geo& o, std::size_t index, const Zellbereich& geaendert) {
    Abdruck a = Abdruck::Von(o);
    if (a.Typ == Abdruck::Art::Fremd) fremdZiehbar = true;
    a.Spur = geaendert;
    a.Index = index;
    klickbarAbdruecke.push_back(a);
}

void Schadensbuch::AlleGezeichnet(const Zellbereich& geaendert) {
    // Shapes drawn where they are now, over pixels of where they were: the matrix no longer
    // holds only what the records name, and nothing has shown the new pixels yet.
    stimmig = false;
    ungezeigt = Zellbereich::Umfassend(ungezeigt, geaendert);
}

namespace {

constexpr std::size_t breiteM = static_cast<std::size_t>(Matrix::Breite);

// More areas than this are not worth one each; they are folded into the one around them.
constexpr std::size_t hoechstensBereiche = 16;

void falten(std::vector<Zellbereich>& bereiche) {
    if (bereiche.size() <= hoechstensBereiche) return;
    Zellbereich alle;
    for (const Zellbereich& b : bereiche) alle = Zellbereich::Umfassend(alle, b);
    bereiche.assign(1, alle);
}

std::size_t zeilen(const Zellbereich& b) { return static_cast<std::size_t>(b.Unten - b.Oben + 1); }

// Column x of m from row b.Oben on, as bytes. Read past the matrix's indices, so that no
// watch counts the column.
const unsigned char* zellen(const Matrix& m, std::int64_t x, const Zellbereich& b) {
    return reinterpret_cast<const unsigned char*>(m.Punkte[static_cast<std::size_t>(x)].data()) +
           b.Oben;
}

unsigned char* zellen(Matrix& m, std::int64_t x, const Zellbereich& b) {
    return const_cast<unsigned char*>(zellen(static_cast<const Matrix&>(m), x, b));
}

// Notes the cells of b in m, column by column.
void merken(const Matrix& m, const Zellbereich& b, std::vector<unsigned char>& ziel) {
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x) {
        const unsigned char* z = zellen(m, x, b);
        ziel.insert(ziel.end(), z, z + zeilen(b));
    }
}

// Copies the cells of b from quelle into ziel.
void uebernehmen(const Matrix& quelle, Matrix& ziel, const Zellbereich& b) {
    for (std::int64_t x = b.Links; x <= b.Rechts; ++x)
        std::memcpy(zellen(ziel, x, b), zellen(quelle, x, b), zeilen(b));
}

// The rectangle around the cells of b where m differs from the cells noted at `alt`.
Zellbereich unterschied(const unsigned char* alt, const Matrix& m, const Zellbereich& b) {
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

// The areas where two matrices differ: runs of adjacent differing columns, each with the rows
// where they differ.
void unterschiede(const Matrix& a, const Matrix& b, std::vector<Zellbereich>& bereiche) {
    Zellbereich lauf;
    for (std::size_t x = 0; x < breiteM; ++x) {
        const auto sx = static_cast<std::int64_t>(x);
        const Zellbereich spalte{sx, 0, sx, Matrix::Hoehe - 1};
        const Zellbereich d = unterschied(zellen(a, sx, spalte), b, spalte);
        if (d.Leer()) {
            if (!lauf.Leer()) bereiche.push_back(lauf);
            lauf = {};
        } else {
            lauf = Zellbereich::Umfassend(lauf, d);
        }
    }
    if (!lauf.Leer()) bereiche.push_back(lauf);
    falten(bereiche);
}

}  // namespace

void Schadensbuch::allesZeichnenMerken(Matrix& m, std::size_t ab) {
    std::size_t u = 0;
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        const Geo& g = *objekte[i];
        if (u < uebergeben.size() && uebergeben[u].Index == i) {
            const Matrix::Spur spur(m);
            g.Zeichnen(m);
            Abdruck& a = uebergeben[u++];
            a = Abdruck::Von(g);
            a.Spur = spur.Geschrieben();
            a.Index = i;
        } else if (i >= ab) {
            g.Zeichnen(m);
        }
    }
    for (std::size_t i = 0; i < klickbar.size(); ++i) {
        const Geo& g = *klickbar[i]->Objekt;
        const Matrix::Spur spur(m);
        g.Zeichnen(m);
        Abdruck& a = klickbarAbdruecke[i];
        a = Abdruck::Von(g);
        a.Spur = spur.Geschrieben();
        a.Index = i;
    }
    // What the records name is all the matrix holds.
    stimmig = true;
}

std::unique_ptr<Matrix> Schadensbuch::ersatzmatrix() {
    return vorrat ? std::move(vorrat) : std::make_unique<Matrix>();
}

void Schadensbuch::NeuZeichnen() {
    std::unique_ptr<Matrix> neu = ersatzmatrix();
    *neu = NewMatrix();
    allesZeichnenMerken(*neu, 0);
    matrix.swap(neu);
    vorrat = std::move(neu);
    // The whole view is refreshed.
    ungezeigt = {};
}

// A drag step draws the same matrix as NeuZeichen, but takes over what it can prove unchanged:
// - The surface's own shapes never change (they are handed out only as const), so their pixels
//   are copied from grund instead of drawn, as far as no shape of a type that draws what it
//   likes comes before them in Objekte.
// - A shape of one of the board's four types draws only through setzePunkt, from its fields
//   alone, and only sets pixels, so the order of such shapes does not matter. While every
//   shape is of these types and the matrix holds exactly what the records name (stimmig), a
//   shape whose record still matches changes nothing, and only the cells that a changed shape
//   covered need drawing again: they are set back to grund, every shape whose cells reach into
//   them draws itself again (in full, which sets only pixels already set elsewhere), and the
//   changed shapes draw themselves where they are now.
// Otherwise the step draws every other shape again, in the lists' order, over a copy of grund.
void Schadensbuch::Zugschritt(std::vector<Zellbereich>& bereiche) {
    if (stimmig && ersteFremde == keine && !fremdZiehbar)
        schrittweise(bereiche);
    else
        vonGrund(bereiche);
    if (!ungezeigt.Leer()) {
        bereiche.push_back(ungezeigt);
        ungezeigt = {};
    }
}

void Schadensbuch::schrittweise(std::vector<Zellbereich>& bereiche) {
    struct Wechsel {
        Abdruck* abdruck;
        const Geo* form;
    };
    std::vector<Wechsel> wechsel;
    for (Abdruck& a : uebergeben) {
        const Geo& g = *objekte[a.Index];
        if (!a.Gleich(g)) wechsel.push_back({&a, &g});
    }
    for (Abdruck& a : klickbarAbdruecke) {
        const Geo& g = *klickbar[a.Index]->Objekt;
        if (!a.Gleich(g)) wechsel.push_back({&a, &g});
    }
    if (wechsel.empty()) return;

    // The cells the changed shapes covered. Their records are not drawn again; they get new
    // ones below.
    std::vector<Zellbereich> alt;
    for (const Wechsel& w : wechsel) {
        if (!w.abdruck->Spur.Leer()) alt.push_back(w.abdruck->Spur);
        w.abdruck->Spur = {};
    }
    falten(alt);
    const auto trifft = [&alt](const Zellbereich& spur) {
        return std::any_of(alt.begin(), alt.end(), [&spur](const Zellbereich& b) {
            return Zellbereich::Schneiden(spur, b);
        });
    };

    std::vector<unsigned char> vorher;
    for (const Zellbereich& b : alt) merken(*matrix, b, vorher);
    for (const Zellbereich& b : alt) uebernehmen(grund, *matrix, b);
    for (const Abdruck& a : uebergeben)
        if (trifft(a.Spur)) objekte[a.Index]->Zeichnen(*matrix);
    for (const Abdruck& a : klickbarAbdruecke)
        if (trifft(a.Spur)) klickbar[a.Index]->Objekt->Zeichnen(*matrix);

    std::vector<Zellbereich> neu;
    for (const Wechsel& w : wechsel) {
        const Matrix::Spur spur(*matrix);
        w.form->Zeichnen(*matrix);
        const std::size_t index = w.abdruck->Index;
        *w.abdruck = Abdruck::Von(*w.form);
        w.abdruck->Spur = spur.Geschrieben();
        w.abdruck->Index = index;
        if (!spur.Geschrieben().Leer()) neu.push_back(spur.Geschrieben());
    }
    // Where the shapes were, only what really changed; then where they are.
    const unsigned char* gemerkt = vorher.data();
    for (const Zellbereich& b : alt) {
        const Zellbereich d = unterschied(gemerkt, *matrix, b);
        if (!d.Leer()) bereiche.push_back(d);
        gemerkt += static_cast<std::size_t>(b.Rechts - b.Links + 1) * zeilen(b);
    }
    bereiche.insert(bereiche.end(), neu.begin(), neu.end());
    falten(bereiche);
}

void Schadensbuch::vonGrund(std::vector<Zellbereich>& bereiche) {
    std::unique_ptr<Matrix> neu = ersatzmatrix();
    *neu = grund;
    allesZeichnenMerken(*neu, std::min(ersteFremde, objekte.size()));
    unterschiede(*matrix, *neu, bereiche);
    matrix.swap(neu);
    vorrat = std::move(neu);
}

}  // namespace zeichenpult::intern
