#include "flaeche/Schadensbuch.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "flaeche/Abgleich.h"

namespace zeichenpult::intern {

namespace {
// No shape of Objekte is of a type that draws what it likes.
constexpr std::size_t keine = std::numeric_limits<std::size_t>::max();
}  // namespace

Schadensbuch::Schadensbuch(std::unique_ptr<Matrix>& matrix, const Formen& objekte,
                           const Eintraege& klickbar, const Abgleich& abgleich)
    : matrix(matrix),
      objekte(objekte),
      klickbar(klickbar),
      abgleich(abgleich),
      grund(NewMatrix()),
      ersteFremde(keine) {}

bool Schadensbuch::Hinzugefuegt(const Geo& o, const Abdruck& a, std::size_t index, bool eigene,
                                const Zellbereich& geaendert) {
    if (eigene) {
        herkunft.push_back(Herkunft::Eigen);
        if (ersteFremde == keine) {
            grundLeer = false;
            o.Zeichnen(grund);
        }
        return true;
    }
    if (a.Typ != Abdruck::Art::Fremd) {
        herkunft.push_back(Herkunft::Brett);
        Abdruck& neu = uebergeben.emplace_back(a);
        neu.Spur = geaendert;
        neu.Index = index;
        return true;
    }
    herkunft.push_back(Herkunft::Fremd);
    if (ersteFremde == keine) ersteFremde = index;
    return false;
}

void Schadensbuch::Entfernt(std::size_t index) {
    if (index >= herkunft.size()) return;
    const Herkunft war = herkunft[index];
    herkunft.erase(herkunft.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto it = uebergeben.begin(); it != uebergeben.end();) {
        if (it->Index == index) {
            it = uebergeben.erase(it);
            continue;
        }
        if (it->Index > index) --it->Index;
        ++it;
    }
    const std::size_t vorher = ersteFremde;
    if (ersteFremde != keine && index < ersteFremde) --ersteFremde;
    if (index == vorher) {
        // The first shape that draws what it likes has gone: the next one is.
        const auto it = std::find(herkunft.begin() + static_cast<std::ptrdiff_t>(index),
                                  herkunft.end(), Herkunft::Fremd);
        ersteFremde =
            it == herkunft.end() ? keine : static_cast<std::size_t>(it - herkunft.begin());
    }
    // grund holds the surface's own shapes before the first such shape: one of them went, or
    // more of them come before it now.
    if ((war == Herkunft::Eigen && index < vorher) || index == vorher) grundNeu();
    stimmig = false;
}

void Schadensbuch::EintragEntfernt(std::size_t index) {
    if (index >= klickbarAbdruecke.size()) return;
    klickbarAbdruecke.erase(klickbarAbdruecke.begin() + static_cast<std::ptrdiff_t>(index));
    fremdZiehbar = false;
    brettZiehbar = 0;
    for (Abdruck& a : klickbarAbdruecke) {
        if (a.Index > index) --a.Index;
        if (a.Typ == Abdruck::Art::Fremd)
            fremdZiehbar = true;
        else
            ++brettZiehbar;
    }
    stimmig = false;
}

void Schadensbuch::Geleert() {
    herkunft.clear();
    uebergeben.clear();
    klickbarAbdruecke.clear();
    ersteFremde = keine;
    fremdZiehbar = false;
    brettZiehbar = 0;
    grundNeu();
    stimmig = false;
}

void Schadensbuch::grundNeu() {
    std::memset(static_cast<void*>(&grund.Punkte), 0, sizeof(grund.Punkte));
    grundLeer = true;
    const std::size_t ende = std::min(ersteFremde, objekte.size());
    for (std::size_t i = 0; i < ende; ++i) {
        if (herkunft[i] != Herkunft::Eigen) continue;
        grundLeer = false;
        objekte[i]->Zeichnen(grund);
    }
}

void Schadensbuch::Verschiebbares(const Geo& o, std::size_t index, const Zellbereich& geaendert) {
    Abdruck a = Abdruck::Von(o);
    if (a.Typ == Abdruck::Art::Fremd)
        fremdZiehbar = true;
    else
        ++brettZiehbar;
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

void falten(std::vector<Zellbereich>& bereiche) { Abgleich::Falten(bereiche); }

std::size_t zeilen(const Zellbereich& b) { return static_cast<std::size_t>(b.Unten - b.Oben + 1); }

}  // namespace

void Schadensbuch::zeichnenMitAbdruck(Matrix& m) {
    auto abdruck = klickbarAbdruecke.begin();
    for (std::size_t i = 0; i < klickbar.size(); ++i, ++abdruck) {
        const Geo& g = *klickbar[i]->Objekt;
        // A shape's type never changes: one of another type than the board's needs no record,
        // since what it draws is found by comparison.
        if (abdruck->Typ == Abdruck::Art::Fremd) {
            g.Zeichnen(m);
            continue;
        }
        // Taken before the shape draws: a text set meanwhile then counts as changed.
        Abdruck& a = *abdruck;
        a = Abdruck::Von(g);
        const Matrix::Spur spur(m);
        g.Zeichnen(m);
        a.Spur = spur.Geschrieben();
        a.Index = i;
    }
}

void Schadensbuch::allesZeichnenMerken(Matrix& m, std::size_t ab) {
    std::size_t u = 0;
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        const Geo& g = *objekte[i];
        if (u < uebergeben.size() && uebergeben[u].Index == i) {
            Abdruck& a = uebergeben[u++];
            a = Abdruck::Von(g);
            const Matrix::Spur spur(m);
            g.Zeichnen(m);
            a.Spur = spur.Geschrieben();
            a.Index = i;
        } else if (i >= ab) {
            g.Zeichnen(m);
        }
    }
    if (brettZiehbar == 0) {
        // None needs a record: the draggable shapes are drawn as a fresh redraw draws them.
        for (const auto& v : klickbar) v->Objekt->Zeichnen(m);
    } else {
        zeichnenMitAbdruck(m);
    }
    // What the records name is all the matrix holds.
    stimmig = true;
}

std::unique_ptr<Matrix> Schadensbuch::ersatzmatrix() {
    return vorrat ? std::move(vorrat) : std::make_unique<Matrix>();
}

void Schadensbuch::NeuZeichnen() {
    // The new matrix replaces the old one before anything is drawn into it, so a shape that
    // throws leaves the picture of the shapes before it, on every route alike.
    ersetzen(false);
    zeichnenMerken(*matrix, 0);
    // The whole view is refreshed.
    ungezeigt = {};
}

void Schadensbuch::ersetzen(bool vomGrund) {
    const bool leer = vorratLeer || !vorrat;
    std::unique_ptr<Matrix> neu = ersatzmatrix();
    if (vomGrund && !grundLeer)
        *neu = grund;
    else if (!leer)
        std::memset(static_cast<void*>(&neu->Punkte), 0, sizeof(neu->Punkte));
    matrix.swap(neu);
    // What the view was last told of the matrix replaced names every cell it has set, unless a
    // change of unknown place is pending.
    vorratLeer = abgleich.Leeren(*neu);
    vorrat = std::move(neu);
}

void Schadensbuch::zeichnenMerken(Matrix& m, std::size_t ab) {
    try {
        allesZeichnenMerken(m, ab);
    } catch (...) {
        // Some records name what was drawn, the matrix holds less.
        stimmig = false;
        throw;
    }
}

void Schadensbuch::Abgebrochen() { stimmig = false; }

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
// Otherwise the step draws every other shape again, in the lists' order, over a copy of grund,
// and leaves finding what changed to the comparison with what the view was told.
bool Schadensbuch::Zugschritt(std::vector<Zellbereich>& bereiche) {
    if (!ungezeigt.Leer()) {
        bereiche.push_back(ungezeigt);
        ungezeigt = {};
    }
    if (stimmig && ersteFremde == keine && !fremdZiehbar) {
        try {
            schrittweise(bereiche);
        } catch (...) {
            stimmig = false;
            throw;
        }
        return false;
    }
    vonGrund();
    return true;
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
    for (const Zellbereich& b : alt) Abgleich::Merken(*matrix, b, vorher);
    for (const Zellbereich& b : alt) Abgleich::Uebernehmen(grund, *matrix, b);
    for (const Abdruck& a : uebergeben)
        if (trifft(a.Spur)) objekte[a.Index]->Zeichnen(*matrix);
    for (const Abdruck& a : klickbarAbdruecke)
        if (trifft(a.Spur)) klickbar[a.Index]->Objekt->Zeichnen(*matrix);

    std::vector<Zellbereich> neu;
    for (const Wechsel& w : wechsel) {
        const std::size_t index = w.abdruck->Index;
        *w.abdruck = Abdruck::Von(*w.form);
        const Matrix::Spur spur(*matrix);
        w.form->Zeichnen(*matrix);
        w.abdruck->Spur = spur.Geschrieben();
        w.abdruck->Index = index;
        if (!spur.Geschrieben().Leer()) neu.push_back(spur.Geschrieben());
    }
    // Where the shapes were, only what really changed; then where they are.
    const unsigned char* gemerkt = vorher.data();
    for (const Zellbereich& b : alt) {
        const Zellbereich d = Abgleich::Unterschied(gemerkt, *matrix, b);
        if (!d.Leer()) bereiche.push_back(d);
        gemerkt += static_cast<std::size_t>(b.Rechts - b.Links + 1) * zeilen(b);
    }
    bereiche.insert(bereiche.end(), neu.begin(), neu.end());
    falten(bereiche);
}

void Schadensbuch::vonGrund() {
    // As NeuZeichnen: replaced first, then drawn. Where the picture changed is found by the
    // comparison that follows every change of unknown place.
    ersetzen(true);
    zeichnenMerken(*matrix, std::min(ersteFremde, objekte.size()));
}

}  // namespace zeichenpult::intern
