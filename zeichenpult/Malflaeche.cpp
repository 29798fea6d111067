/*
 * Keeps the board's cell matrix together with its shapes, draggable entries and key listeners, and
 * turns pointer, wheel and key events into calls on them. Adding or moving a shape updates matrix
 * and damage record under mutex; only after that lock is released do the affected cells go to the
 * raster under rasterMutex, so the two are not held together. A drag passes through Ziehen,
 * ZiehenBeendet and possibly Tippen, which share the drag fields without a lock and so belong on
 * one thread. Receivers and listeners are called with neither mutex held, so they can use the
 * surface themselves.
 */
#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>

#include <algorithm>
#include <cstring>

#include "Bildstand.h"
#include "Breitzahl.h"
#include "Kundencode.h"
#include "Raster.h"
#include "Schadensbuch.h"
#include "Zellregel.h"
#include "Zoomfeld.h"

namespace zeichenpult::intern {

// The damage record works on the surface's own matrix pointer and lists, not on copies, so these
// must be constructed before it and outlive it.
Malflaeche::Malflaeche()
    : matrix(std::make_unique<Matrix>(NewMatrix())),
      schaden(std::make_unique<Schadensbuch>(matrix, objekte, klickbar)) {}

// Defined here, where the damage record's type is complete.
Malflaeche::~Malflaeche() = default;

// Repaint and bereicheNeuMalen hold the same lock while they call the raster. Once this returns,
// neither is still using the previous one, so passing null detaches a raster before it is
// destroyed.
void Malflaeche::SetzeRaster(Ereignisschluessel, Raster* ras) {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    raster = ras;
}

void Malflaeche::SetzeZoomfeld(Ereignisschluessel, Zoomfeld* wis) { zoomfeld.store(wis); }

// Only the sign of dy counts: 0.1 and 3.5 each send one "minus", -2 sends one "plus". Zero and NaN
// fail both comparisons and are dropped.
void Malflaeche::Scrollen(Ereignisschluessel, float, float dy) {
    if (!(dy > 0) && !(dy < 0)) return;
    // The pointer is loaded once and that copy is both tested and used, so a SetzeZoomfeld on
    // another thread cannot slip a null in between.
    if (Zoomfeld* feld = zoomfeld.load()) feld->Aenderung(dy > 0 ? "minus" : "plus");
}

void Malflaeche::Hinzu(std::unique_ptr<Geo> o) { hinzu(std::move(o), false); }

// eigene tells the damage record that the shape was made here and can be reached from outside only
// as const. A shape that came through Hinzu may still be changed through a pointer its caller
// kept. Null is ignored.
void Malflaeche::hinzu(std::unique_ptr<Geo> o, bool eigene) {
    if (!o) return;
    Zellbereich geaendert;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        // The position the shape will take: with three shapes present it is 3. It has to be read
        // before push_back, as the record is informed first.
        const std::size_t index = objekte.size();
        {
            // The trace has to be open before the shape draws and be read before it goes out of
            // scope. Zeichnen runs under mutex, which is not recursive, so a shape must not call
            // the surface's locking methods from it.
            const Matrix::Spur spur(*matrix);
            o->Zeichnen(*matrix);
            geaendert = spur.Geschrieben();
        }
        schaden->Hinzugefuegt(*o, index, eigene, geaendert);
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

// The caller must hold mutex. Nothing is cleared here; the shapes are drawn onto whatever m
// already contains.
void Malflaeche::alleZeichnenGesperrt(Matrix& m) const {
    for (const auto& o : objekte) o->Zeichnen(m);
    for (const auto& v : klickbar) {
        if (v && v->Objekt) v->Objekt->Zeichnen(m);
    }
}

// Draws onto the existing cells and reports those written to the damage record, but unlike
// NeuZeichen it does not ask the raster to refresh.
void Malflaeche::AlleZeichnen() {
    std::lock_guard<std::mutex> sperre(mutex);
    const Matrix::Spur spur(*matrix);
    alleZeichnenGesperrt(*matrix);
    const Zellbereich geaendert = spur.Geschrieben();
    if (!geaendert.Leer()) schaden->AlleGezeichnet(geaendert);
}

void Malflaeche::NeuZeichen() {
    {
        std::lock_guard<std::mutex> sperre(mutex);
        schaden->NeuZeichnen();
    }
    // Called after the lock is gone, because reading the picture through zeichnen or festhalten
    // takes mutex again.
    Repaint();
}

// The refresh after each accepted step of a drag. The ranges are collected in a local list under
// the lock, so they can be passed to the raster once it is released.
void Malflaeche::zugNeuZeichnen() {
    std::vector<Zellbereich> bereiche;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        schaden->Zugschritt(bereiche);
    }
    bereicheNeuMalen(bereiche);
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
    // A pixel without a cell becomes -1, which lies outside the matrix, so the colour rule still
    // gets a coordinate to work with.
    const std::int64_t x = Zellregel::Rasterzelle(static_cast<float>(xx), zoom).value_or(-1);
    const std::int64_t y = Zellregel::Rasterzelle(static_cast<float>(yy), zoom).value_or(-1);
    bool gesetzt = false;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        gesetzt = matrix->IstGesetzt(x, y);
    }
    return Zellregel::Zellfarbe(x, y, gesetzt);
}

void Malflaeche::festhalten(Bildstand& stand) const {
    std::lock_guard<std::mutex> sperre(mutex);
    stand.Bild = *matrix;
    stand.Zoom = Zoom.load();
}

// Overwrites only the given range in stand.Bild and leaves its other cells alone, so stand must
// already hold an earlier picture if the whole of it is to be used. The zoom is updated even when
// the range misses the board.
void Malflaeche::festhalten(Bildstand& stand, const Zellbereich& bereich) const {
    // Both ends of a range are inclusive. Columns -3 to 4 are clipped to 0 to 4, five columns, and
    // a range wholly off the board ends with links > rechts or oben > unten.
    const std::int64_t links = std::max<std::int64_t>(bereich.Links, 0);
    const std::int64_t rechts = std::min<std::int64_t>(bereich.Rechts, Matrix::Breite - 1);
    const std::int64_t oben = std::max<std::int64_t>(bereich.Oben, 0);
    const std::int64_t unten = std::min<std::int64_t>(bereich.Unten, Matrix::Hoehe - 1);
    std::lock_guard<std::mutex> sperre(mutex);
    stand.Zoom = Zoom.load();
    if (links > rechts || oben > unten) return;
    const auto y0 = static_cast<std::size_t>(oben);
    const auto n = static_cast<std::size_t>(unten - oben + 1);
    const Matrix& quelle = *matrix;
    // Whole columns lie one after the other: one block.
    const std::size_t spalten = static_cast<std::size_t>(rechts - links + 1);
    if (n == static_cast<std::size_t>(Matrix::Hoehe)) {
        std::memcpy(&stand.Bild.Punkte[static_cast<std::size_t>(links)],
                    &quelle.Punkte[static_cast<std::size_t>(links)],
                    spalten * sizeof(Matrix::Spalte));
        return;
    }
    // A partial height leaves gaps between the columns, so each is copied on its own. Rows 10 to
    // 19 give y0 = 10 and n = 10; n also serves as the byte count, which relies on one byte per
    // cell.
    for (auto x = static_cast<std::size_t>(links); x <= static_cast<std::size_t>(rechts); ++x)
        std::memcpy(stand.Bild.Punkte[x].data() + y0, quelle.Punkte[x].data() + y0, n);
}

Matrix Malflaeche::GetMatrix() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return *matrix;
}

Brettbild Malflaeche::GetBild() const { return Brettbild(GetMatrix()); }

// The list is a snapshot and the surface keeps ownership. Shapes of draggable entries are not in
// it; those are reached through Klickbar.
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

// Guards the drag handlers, which dereference the entry's shape and receiver without further
// tests.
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

// The returned reference stays valid when the lists grow, since they hold pointers and not the
// entries themselves. An incomplete entry is kept only to honour that reference: it goes into a
// separate list and is neither drawn nor hit-tested, which lets Tippen and Ziehen use Objekt
// unchecked in their search.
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
        // klickbar.size() is the index the entry is about to get, so this call must stay ahead of
        // push_back.
        schaden->Verschiebbares(*eintrag.Objekt, klickbar.size(), geaendert);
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

// Converts with the zoom of this moment, so the same pixel can yield another cell after a zoom
// change. Both axes need a cell, otherwise there is no result.
std::optional<Malflaeche::Zelle> Malflaeche::brettzelle(float px, float py) const {
    const float zoom = Zoom.load();
    const auto x = Zellregel::Rasterzelle(px, zoom);
    const auto y = Zellregel::Rasterzelle(py, zoom);
    if (!x || !y) return std::nullopt;
    return Zelle{*x, *y};
}

// Takes mutex itself, so it must not be called with the lock held. The entry needs a shape.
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
    const auto z = brettzelle(px, py);
    if (!z) return;
    Verschiebbar* treffer = nullptr;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        // Walks from the newest entry and stops at the first hit, so where entries overlap, a tap
        // goes to the one added last.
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
    // Only a missing answer stops here. A receiver that answers false is still told of the
    // release, unlike in Ziehen, where false refuses the drag.
    if (!Kundencode::Fragen("MitMausAngeklickt", treffer->Name, [&] {
            return treffer->Empfaenger->MitMausAngeklickt(treffer->Name, a.X, a.Y);
        }))
        return;
    a = anker(*treffer);
    Kundencode::Fragen("MitMausLosgelassen", treffer->Name, [&] {
        return treffer->Empfaenger->MitMausLosgelassen(treffer->Name, a.X, a.Y);
    });
}

void Malflaeche::SekundaerTippen(Ereignisschluessel, float, float) {}

// The first accepted event grabs an entry and later ones move it. An event without a cell is
// ignored and leaves a running drag as it is.
void Malflaeche::Ziehen(Ereignisschluessel, float px, float py) {
    const auto z = brettzelle(px, py);
    if (!z) return;

    if (dragging) {
        Verschiebbar* v = selektiert;
        if (!vollstaendig(v)) return;
        const Zelle a = anker(*v);
        // The receiver is asked with the anchor from before the move. If it refuses, or gives no
        // answer, the shape stays put and dragEv keeps the last accepted position.
        if (!Kundencode::Fragen("MitMausVerschoben", v->Name, [&] {
                 return v->Empfaenger->MitMausVerschoben(v->Name, a.X, a.Y);
             }).value_or(false))
            return;
        {
            std::lock_guard<std::mutex> sperre(mutex);
            v->Objekt->SetX(minus(z->X, dragX));
            v->Objekt->SetY(minus(z->Y, dragY));
        }
        // Stored in pixels, not cells, so ZiehenBeendet converts it with the zoom that applies at
        // the release.
        dragEv = Zugereignis{px, py};
        zugNeuZeichnen();
        return;
    }

    // The earliest added entry under the pointer is the one that is dragged.
    Verschiebbar* kandidat = nullptr;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        // There is no break, so each further hit replaces the candidate. With hits at positions 3
        // and 0 the drag takes 0, while a tap takes 3.
        for (auto it = klickbar.rbegin(); it != klickbar.rend(); ++it) {
            if ((*it)->Objekt->IstEnthalten(z->X, z->Y)) kandidat = it->get();
        }
    }
    if (kandidat == nullptr) return;
    const Zelle a = anker(*kandidat);
    // After a refusal dragging stays false, so the next drag event searches and asks again.
    if (!Kundencode::Fragen("MitMausAngeklickt", kandidat->Name, [&] {
             return kandidat->Empfaenger->MitMausAngeklickt(kandidat->Name, a.X, a.Y);
         }).value_or(false))
        return;
    dragging = true;
    dragEv = Zugereignis{px, py};
    selektiert = kandidat;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        // The distance from anchor to pointer keeps the shape from jumping to the pointer. Grabbed
        // at (12, 7) with its anchor at (10, 5), it gives (2, 2); a pointer at (20, 9) then sets
        // the anchor to (18, 7). It is read after the receiver's answer, so a move made there is
        // included.
        dragX = minus(z->X, kandidat->Objekt->GetX());
        dragY = minus(z->Y, kandidat->Objekt->GetY());
    }
    zugNeuZeichnen();
}

// Without a running drag this does nothing. A refused release skips the final placement, but the
// drag ends all the same.
void Malflaeche::ZiehenBeendet(Ereignisschluessel, bool tippenFolgt) {
    if (!dragging) return;
    Verschiebbar* v = selektiert;
    if (vollstaendig(v)) {
        const Zelle a = anker(*v);
        if (Kundencode::Fragen("MitMausLosgelassen", v->Name, [&] {
                return v->Empfaenger->MitMausLosgelassen(v->Name, a.X, a.Y);
            }).value_or(false)) {
            // The shape lands where the last accepted drag event put the pointer.
            const auto z = dragEv ? brettzelle(dragEv->X, dragEv->Y) : std::nullopt;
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
    for (TastaturInterface* t : Tasteninteressiert())
        if (!Kundencode::Mitteilen([&] { t->TasteGedrueckt(name); })) return;
}

void Malflaeche::TasteRunter(Ereignisschluessel schluessel, const std::string& name) {
    taste(schluessel, name);
}
// Listeners are told of a key through TasteRunter alone, so one press is not reported again when
// it is released or typed.
void Malflaeche::TasteHoch(Ereignisschluessel, const std::string&) {}
void Malflaeche::GetippteTaste(Ereignisschluessel, const std::string&) {}
void Malflaeche::GetipptesZeichen(Ereignisschluessel, char32_t) {}
void Malflaeche::FokusErhalten(Ereignisschluessel) {}
void Malflaeche::FokusVerloren(Ereignisschluessel) {}

// Without a surface each pixel comes out black, so a caller need not test the pointer first.
std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h) {
    if (!mal) return Malflaeche::Schwarz;
    return mal->zeichnen(xx, yy, w, h);
}

std::unique_ptr<Malflaeche> NewMalflaeche() { return std::make_unique<Malflaeche>(); }

}  // namespace zeichenpult::intern
