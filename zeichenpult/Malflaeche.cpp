#include <zeichenpult/Abdruck.h>
#include <zeichenpult/Bildstand.h>
#include <zeichenpult/Breitzahl.h>
#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Raster.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Zoomfeld.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zeichenpult {

namespace {
// No shape of Objekte is of a type that draws what it likes.
constexpr std::size_t keine = std::numeric_limits<std::size_t>::max();
}  // namespace

Malflaeche::Malflaeche()
    : matrix(std::make_unique<Matrix>(NewMatrix())), grund(NewMatrix()), ersteFremde(keine) {}

// Defined here, where the records' type is complete.
Malflaeche::~Malflaeche() = default;

void Malflaeche::SetzeRaster(Ereignisschluessel, Raster* ras) {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    raster = ras;
}

void Malflaeche::SetzeZoomfeld(Ereignisschluessel, Zoomfeld* wis) { zoomfeld.store(wis); }

void Malflaeche::Scrollen(Ereignisschluessel, float, float dy) {
    if (Zoomfeld* feld = GetZoomfeld()) feld->Aenderung(dy > 0 ? "minus" : "plus");
}

void Malflaeche::Hinzu(std::unique_ptr<Geo> o) { hinzu(std::move(o), false); }

void Malflaeche::hinzu(std::unique_ptr<Geo> o, bool eigene) {
    if (!o) return;
    Zellbereich geaendert;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        const std::size_t index = objekte.size();
        {
            const Matrix::Spur spur(*matrix);
            o->Zeichnen(*matrix);
            geaendert = spur.Geschrieben();
        }
        if (eigene) {
            if (ersteFremde == keine) o->Zeichnen(grund);
        } else if (Abdruck a = Abdruck::Von(*o); a.Typ != Abdruck::Art::Fremd) {
            a.Spur = geaendert;
            a.Index = index;
            uebergeben.push_back(a);
        } else if (ersteFremde == keine) {
            ersteFremde = index;
        }
        objekte.push_back(std::move(o));
    }
    // Only the cells the shape wrote can show anything new.
    bereicheNeuMalen(std::span(&geaendert, geaendert.Leer() ? 0 : 1));
}

// The shapes made here are never handed out but as const, so they are the surface's own.
void Malflaeche::NeuerPunkt(std::int64_t x, std::int64_t y) { hinzu(NewPunkt(x, y), true); }

void Malflaeche::NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) {
    hinzu(NewKreis(x, y, r), true);
}

void Malflaeche::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    hinzu(NewLinieBis(x, y, x2, y2), true);
}

void Malflaeche::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    hinzu(NewRechteck(x, y, b, h), true);
}

void Malflaeche::alleZeichnenGesperrt(Matrix& m) const {
    for (const auto& o : objekte) o->Zeichnen(m);
    for (const auto& v : klickbar) {
        if (v && v->Objekt) v->Objekt->Zeichnen(m);
    }
}

void Malflaeche::AlleZeichnen() {
    std::lock_guard<std::mutex> sperre(mutex);
    const Matrix::Spur spur(*matrix);
    alleZeichnenGesperrt(*matrix);
    const Zellbereich geaendert = spur.Geschrieben();
    if (geaendert.Leer()) return;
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

void Malflaeche::allesZeichnenMerken(Matrix& m, std::size_t ab) {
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

std::unique_ptr<Matrix> Malflaeche::ersatzmatrix() {
    return vorrat ? std::move(vorrat) : std::make_unique<Matrix>();
}

void Malflaeche::NeuZeichen() {
    {
        std::lock_guard<std::mutex> sperre(mutex);
        std::unique_ptr<Matrix> neu = ersatzmatrix();
        *neu = NewMatrix();
        allesZeichnenMerken(*neu, 0);
        matrix.swap(neu);
        vorrat = std::move(neu);
        // The whole view is refreshed.
        ungezeigt = {};
    }
    Repaint();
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
void Malflaeche::zugNeuZeichnen() {
    std::vector<Zellbereich> bereiche;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        if (stimmig && ersteFremde == keine && !fremdZiehbar)
            schrittweise(bereiche);
        else
            vonGrund(bereiche);
        if (!ungezeigt.Leer()) {
            bereiche.push_back(ungezeigt);
            ungezeigt = {};
        }
    }
    bereicheNeuMalen(bereiche);
}

void Malflaeche::schrittweise(std::vector<Zellbereich>& bereiche) {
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

void Malflaeche::vonGrund(std::vector<Zellbereich>& bereiche) {
    std::unique_ptr<Matrix> neu = ersatzmatrix();
    *neu = grund;
    allesZeichnenMerken(*neu, std::min(ersteFremde, objekte.size()));
    unterschiede(*matrix, *neu, bereiche);
    matrix.swap(neu);
    vorrat = std::move(neu);
}

void Malflaeche::Repaint() {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (raster) raster->Auffrischen();
}

void Malflaeche::bereicheNeuMalen(std::span<const Zellbereich> bereiche) {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (raster) raster->BereicheAuffrischen(bereiche);
}

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int, int) const {
    const float zoom = Zoom.load();
    const std::int64_t x = Rasterzelle(static_cast<float>(xx), zoom).value_or(-1);
    const std::int64_t y = Rasterzelle(static_cast<float>(yy), zoom).value_or(-1);
    bool gesetzt = false;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        gesetzt = matrix->IstGesetzt(x, y);
    }
    return Zellfarbe(x, y, gesetzt);
}

void Malflaeche::Festhalten(Bildstand& stand) const {
    std::lock_guard<std::mutex> sperre(mutex);
    stand.Bild = *matrix;
    stand.Zoom = Zoom.load();
}

Matrix Malflaeche::GetMatrix() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return *matrix;
}

Brettbild Malflaeche::GetBild() const { return Brettbild(GetMatrix()); }

std::vector<const Geo*> Malflaeche::Objekte() const {
    std::lock_guard<std::mutex> sperre(mutex);
    std::vector<const Geo*> liste;
    liste.reserve(objekte.size());
    for (const auto& o : objekte) liste.push_back(o.get());
    return liste;
}

namespace {
// The entries of an owning list, for readers that must not own them.
template <class T>
std::vector<T*> eintraege(const std::vector<std::unique_ptr<T>>& liste) {
    std::vector<T*> zeiger;
    zeiger.reserve(liste.size());
    for (const auto& e : liste) zeiger.push_back(e.get());
    return zeiger;
}
}  // namespace

std::vector<Verschiebbar*> Malflaeche::Klickbar() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return eintraege(klickbar);
}

std::vector<TastaturInterface*> Malflaeche::Tasteninteressiert() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return eintraege(tasteninteressiert);
}

namespace {

// Offsets and new anchors wrap around at the ends of the 64-bit range like the shapes' own
// moves, so anchor = pointer - (start pointer - start anchor) still comes out exact whenever it
// fits.
std::int64_t minus(std::int64_t a, std::int64_t b) { return umlaufend(Int128{a} - b); }

bool vollstaendig(const Verschiebbar* v) { return v != nullptr && v->IstVollstaendig(); }

class Taub : public TastaturInterface {
public:
    void TasteGedrueckt(const std::string&) override {}
};

// What a null registration hands back: an entry and a listener that take no part. Never
// destroyed, since a worker thread may still hold them while the process ends.
Verschiebbar& leererEintrag() {
    static auto* leer = new Verschiebbar(nullptr, "", nullptr);
    return *leer;
}

TastaturInterface& tauberHoerer() {
    static auto* taub = new Taub;
    return *taub;
}

}  // namespace

Verschiebbar& Malflaeche::NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v) {
    if (!v) return leererEintrag();
    Verschiebbar& eintrag = *v;
    if (!v->IstVollstaendig()) {
        std::lock_guard<std::mutex> sperre(mutex);
        unvollstaendig.push_back(std::move(v));
        return eintrag;
    }
    Zellbereich geaendert;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        const Matrix::Spur spur(*matrix);
        eintrag.Objekt->Zeichnen(*matrix);
        geaendert = spur.Geschrieben();
        Abdruck a = Abdruck::Von(*eintrag.Objekt);
        if (a.Typ == Abdruck::Art::Fremd) fremdZiehbar = true;
        a.Spur = geaendert;
        a.Index = klickbar.size();
        klickbarAbdruecke.push_back(a);
        klickbar.push_back(std::move(v));
    }
    bereicheNeuMalen(std::span(&geaendert, geaendert.Leer() ? 0 : 1));
    return eintrag;
}

TastaturInterface& Malflaeche::NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t) {
    if (!t) return tauberHoerer();
    TastaturInterface& hoerer = *t;
    std::lock_guard<std::mutex> sperre(mutex);
    tasteninteressiert.push_back(std::move(t));
    return hoerer;
}

std::optional<Malflaeche::Zelle> Malflaeche::Brettzelle(float px, float py) const {
    const float zoom = Zoom.load();
    const auto x = Rasterzelle(px, zoom);
    const auto y = Rasterzelle(py, zoom);
    if (!x || !y) return std::nullopt;
    return Zelle{*x, *y};
}

Malflaeche::Zelle Malflaeche::anker(const Verschiebbar& v) const {
    std::lock_guard<std::mutex> sperre(mutex);
    return Zelle{v.Objekt->GetX(), v.Objekt->GetY()};
}

void Malflaeche::Tippen(Ereignisschluessel, float px, float py) {
    // The release that ended a drag also arrives as a tap; it only ends the drag.
    if (dragging) {
        dragging = false;
        return;
    }
    const auto z = Brettzelle(px, py);
    if (!z) return;
    Verschiebbar* treffer = nullptr;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        for (auto it = klickbar.rbegin(); it != klickbar.rend(); ++it) {
            if ((*it)->Objekt->IstEnthalten(z->X, z->Y)) {
                treffer = it->get();
                break;
            }
        }
    }
    if (treffer == nullptr) return;
    // The receiver may move its shape in between, so each call reads the anchor again.
    Zelle a = anker(*treffer);
    treffer->Empfaenger->MitMausAngeklickt(treffer->Name, a.X, a.Y);
    a = anker(*treffer);
    treffer->Empfaenger->MitMausLosgelassen(treffer->Name, a.X, a.Y);
}

void Malflaeche::SekundaerTippen(Ereignisschluessel, float, float) {}

void Malflaeche::Ziehen(Ereignisschluessel, float px, float py) {
    const auto z = Brettzelle(px, py);
    if (!z) return;

    if (dragging) {
        Verschiebbar* v = selektiert;
        if (!vollstaendig(v)) return;
        const Zelle a = anker(*v);
        if (!v->Empfaenger->MitMausVerschoben(v->Name, a.X, a.Y)) return;
        {
            std::lock_guard<std::mutex> sperre(mutex);
            v->Objekt->SetX(minus(z->X, dragX));
            v->Objekt->SetY(minus(z->Y, dragY));
        }
        dragEv = Zugereignis{px, py};
        zugNeuZeichnen();
        return;
    }

    // The earliest added entry under the pointer is the one that is dragged.
    Verschiebbar* kandidat = nullptr;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        for (auto it = klickbar.rbegin(); it != klickbar.rend(); ++it) {
            if ((*it)->Objekt->IstEnthalten(z->X, z->Y)) kandidat = it->get();
        }
    }
    if (kandidat == nullptr) return;
    const Zelle a = anker(*kandidat);
    if (!kandidat->Empfaenger->MitMausAngeklickt(kandidat->Name, a.X, a.Y)) return;
    dragging = true;
    dragEv = Zugereignis{px, py};
    selektiert = kandidat;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        dragX = minus(z->X, kandidat->Objekt->GetX());
        dragY = minus(z->Y, kandidat->Objekt->GetY());
    }
    zugNeuZeichnen();
}

void Malflaeche::ZiehenBeendet(Ereignisschluessel, bool tippenFolgt) {
    if (!dragging) return;
    Verschiebbar* v = selektiert;
    if (vollstaendig(v)) {
        const Zelle a = anker(*v);
        if (v->Empfaenger->MitMausLosgelassen(v->Name, a.X, a.Y)) {
            // The shape lands where the last accepted drag event put the pointer.
            const auto z = dragEv ? Brettzelle(dragEv->X, dragEv->Y) : std::nullopt;
            if (z) {
                std::lock_guard<std::mutex> sperre(mutex);
                v->Objekt->SetX(minus(z->X, dragX));
                v->Objekt->SetY(minus(z->Y, dragY));
            }
            zugNeuZeichnen();
        }
    }
    // A drag ends with its release. Left set, the flag would let the next drag move this entry
    // again without a hit test; it stays set only to swallow the tap of this same release.
    if (!tippenFolgt) dragging = false;
}

void Malflaeche::taste(Ereignisschluessel, const std::string& name) {
    // A copy of the list, so a listener may register further listeners while it is told.
    for (TastaturInterface* t : Tasteninteressiert()) t->TasteGedrueckt(name);
}

void Malflaeche::TasteRunter(Ereignisschluessel schluessel, const std::string& name) {
    taste(schluessel, name);
}
void Malflaeche::TasteHoch(Ereignisschluessel, const std::string&) {}
void Malflaeche::GetippteTaste(Ereignisschluessel, const std::string&) {}
void Malflaeche::GetipptesZeichen(Ereignisschluessel, char32_t) {}
void Malflaeche::FokusErhalten(Ereignisschluessel) {}
void Malflaeche::FokusVerloren(Ereignisschluessel) {}

std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h) {
    if (!mal) return Malflaeche::Schwarz;
    return mal->zeichnen(xx, yy, w, h);
}

std::unique_ptr<Malflaeche> NewMalflaeche() { return std::make_unique<Malflaeche>(); }

}  // namespace zeichenpult
