#include "flaeche/Malflaeche.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "flaeche/Abdruck.h"
#include "flaeche/Abgleich.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Kundencode.h"
#include "flaeche/Raster.h"
#include "flaeche/Schadensbuch.h"
#include "flaeche/Zellregel.h"
#include "flaeche/Zoomfeld.h"
#include "modell/Breitzahl.h"
#include "modell/Brettbild.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"

namespace zeichenpult::intern {

Malflaeche::Malflaeche()
    : matrix(std::make_unique<Matrix>(NewMatrix())),
      abgleich(std::make_unique<Abgleich>()),
      schaden(std::make_unique<Schadensbuch>(matrix, objekte, klickbar, *abgleich)) {}

// Defined here, where the damage record's type is complete.
Malflaeche::~Malflaeche() = default;

void Malflaeche::SetzeRaster(Ereignisschluessel, Raster* ras) {
    {
        std::lock_guard<std::mutex> sperre(rasterMutex);
        raster = ras;
    }
    // A request to compare that went to the old view, or to none, is not outstanding.
    const Sperre sperre(*this);
    abgleich->NeueAnsicht();
}

void Malflaeche::SetzeZoomfeld(Ereignisschluessel, Zoomfeld* wis) { zoomfeld.store(wis); }

void Malflaeche::Scrollen(Ereignisschluessel, float, float dy) {
    if (!(dy > 0) && !(dy < 0)) return;
    if (Zoomfeld* feld = zoomfeld.load()) feld->Aenderung(dy > 0 ? "minus" : "plus");
}

namespace {

// Set while this thread works through the queue, so that what those calls queue in turn joins
// the same loop instead of a deeper one.
thread_local bool holtNach = false;

// A shape's code run by a pointer handler: it runs inside the toolkit's event delivery, which is
// not made for exceptions, so what it throws is caught there.
constexpr const char* ausFormen = "aus Zeichnen oder IstEnthalten einer Form";

bool istBrettform(const Geo& g) { return Abdruck::Von(g).Typ != Abdruck::Art::Fremd; }

}  // namespace

void Malflaeche::nachholen() {
    // The plain count spares the lock when nothing waits, as almost always.
    if (wartend.load(std::memory_order_relaxed) == 0 || haeltSperre() || holtNach) return;
    holtNach = true;
    struct Ende {
        ~Ende() { holtNach = false; }
    } ende;
    const std::thread::id ich = std::this_thread::get_id();
    for (;;) {
        Aufschub a;
        {
            const Sperre sperre(*this);
            // Only what this thread's operation asked for: another thread's is done by it.
            auto it = std::find_if(aufgeschoben.begin(), aufgeschoben.end(),
                                   [ich](const Aufschub& w) { return w.faden == ich; });
            if (it == aufgeschoben.end()) return;
            a = std::move(*it);
            aufgeschoben.erase(it);
            wartend.store(aufgeschoben.size(), std::memory_order_relaxed);
        }
        if (a.form) {
            hinzu(std::move(a.form), a.eigene);
        } else {
            // The entry has been the surface's since it was handed over; it moves to the
            // registered ones now.
            std::unique_ptr<Verschiebbar> v;
            {
                const Sperre sperre(*this);
                auto it = std::find_if(
                    unvollstaendig.begin(), unvollstaendig.end(),
                    [&a](const std::unique_ptr<Verschiebbar>& e) { return e.get() == a.eintrag; });
                if (it != unvollstaendig.end()) {
                    v = std::move(*it);
                    unvollstaendig.erase(it);
                }
            }
            if (v) NeuesVerschiebbares(std::move(v));
        }
    }
}

void Malflaeche::aufschieben(Aufschub a) {
    a.faden = std::this_thread::get_id();
    aufgeschoben.push_back(std::move(a));
    wartend.store(aufgeschoben.size(), std::memory_order_relaxed);
}

void Malflaeche::nichtVerschachtelt(const char* operation) const {
    if (haeltSperre())
        throw std::logic_error(std::string(operation) +
                               " aus Code, den das Brett gerade ausführt (Zeichnen oder "
                               "IstEnthalten einer Form): das Brett zeichnet schon");
}

void Malflaeche::Hinzu(std::unique_ptr<Geo> o) { hinzu(std::move(o), false); }

void Malflaeche::hinzu(std::unique_ptr<Geo> o, bool eigene) {
    if (!o) return;
    if (haeltSperre()) {
        // Called from a shape's code while the surface draws or asks it: kept for afterwards.
        // The surface owns it from now on, whatever becomes of the operation or the thread.
        aufschieben({{}, std::move(o), eigene, nullptr});
        return;
    }
    Zellbereich geaendert;
    bool bekannt = true;
    bool fragen = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this, Sperre::Frei{});
        const std::size_t index = objekte.size();
        Geo& form = *o;
        // Kept first, then drawn: a shape whose Zeichnen throws stays.
        objekte.push_back(std::move(o));
        // The board's own types draw only through setzePunkt, which the watch sees; any other
        // type may write its pixels in any way, and what it did is found by comparison.
        const Abdruck abdruck = eigene ? Abdruck{} : Abdruck::Von(form);
        const bool brettform = eigene || abdruck.Typ != Abdruck::Art::Fremd;
        try {
            if (brettform) {
                const Matrix::Spur spur(*matrix);
                form.Zeichnen(*matrix);
                geaendert = spur.Geschrieben();
            } else {
                form.Zeichnen(*matrix);
            }
        } catch (...) {
            ausnahme = std::current_exception();
        }
        bekannt = schaden->Hinzugefuegt(form, abdruck, index, eigene, geaendert) && !ausnahme;
        if (ausnahme) schaden->Abgebrochen();
        if (bekannt) {
            abgleich->Gemeldet(std::span(&geaendert, 1));
        } else {
            abgleich->Unbekannt();
            fragen = abgleich->Fragen();
        }
    }
    // Only the cells the shape wrote can show anything new; for a shape of another type the
    // view compares, once for all the changes until it does.
    if (bekannt || fragen)
        melden(std::span(&geaendert, bekannt && !geaendert.Leer() ? 1 : 0), !bekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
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
    nichtVerschachtelt("AlleZeichnen");
    {
        const Sperre sperre(*this);
        // Shapes of other types than the board's may write where no watch sees; what this
        // changed is found when the view is next refreshed.
        abgleich->Unbekannt();
        const Matrix::Spur spur(*matrix);
        try {
            alleZeichnenGesperrt(*matrix);
        } catch (...) {
            schaden->AlleGezeichnet({0, 0, Matrix::Breite - 1, Matrix::Hoehe - 1});
            throw;
        }
        const Zellbereich geaendert = spur.Geschrieben();
        if (!geaendert.Leer()) schaden->AlleGezeichnet(geaendert);
    }
    nachholen();
}

void Malflaeche::NeuZeichen() {
    nichtVerschachtelt("NeuZeichen");
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this);
        try {
            schaden->NeuZeichnen();
        } catch (...) {
            ausnahme = std::current_exception();
        }
        abgleich->AllesGemeldet(*matrix);
    }
    Repaint();
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
}

void Malflaeche::zugNeuZeichnen() {
    std::vector<Zellbereich> bereiche;
    bool unbekannt = true;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this);
        try {
            unbekannt = schaden->Zugschritt(bereiche);
        } catch (...) {
            ausnahme = std::current_exception();
            unbekannt = true;
        }
        abgleich->Gemeldet(bereiche);
        if (unbekannt) {
            abgleich->Unbekannt();
            unbekannt = abgleich->Fragen();
        }
    }
    melden(bereiche, unbekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
}

void Malflaeche::Repaint() {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (raster) raster->Auffrischen();
}

void Malflaeche::bereicheNeuMalen(std::span<const Zellbereich> bereiche) const {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (raster) raster->BereicheAuffrischen(bereiche);
}

void Malflaeche::melden(std::span<const Zellbereich> bereiche, bool nachsehen) const {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (!raster) return;
    if (!nachsehen || !bereiche.empty()) raster->BereicheAuffrischen(bereiche);
    if (nachsehen) raster->Nachsehen();
}

std::vector<Zellbereich> Malflaeche::abgleichen() const {
    std::vector<Zellbereich> bereiche;
    const Sperre sperre(*this);
    abgleich->Abgleichen(*matrix, bereiche);
    return bereiche;
}

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int, int) const {
    const float zoom = Zoom.load();
    const std::int64_t x = Zellregel::Rasterzelle(static_cast<float>(xx), zoom).value_or(-1);
    const std::int64_t y = Zellregel::Rasterzelle(static_cast<float>(yy), zoom).value_or(-1);
    bool gesetzt = false;
    {
        const Sperre sperre(*this);
        gesetzt = matrix->IstGesetzt(x, y);
    }
    return Zellregel::Zellfarbe(x, y, gesetzt);
}

void Malflaeche::festhalten(Bildstand& stand) const {
    std::vector<Zellbereich> bereiche;
    {
        const Sperre sperre(*this);
        // A paint must not show a change of unknown place before it has been compared: a later
        // change back would find nothing to refresh, and the paint's pixels would stay.
        abgleich->Abgleichen(*matrix, bereiche);
        stand.Bild = *matrix;
        stand.Zoom = Zoom.load();
    }
    // The region of this paint is fixed; the next one shows what it leaves out.
    if (!bereiche.empty()) bereicheNeuMalen(bereiche);
}

void Malflaeche::festhalten(Bildstand& stand, const Zellbereich& bereich) const {
    const std::int64_t links = std::max<std::int64_t>(bereich.Links, 0);
    const std::int64_t rechts = std::min<std::int64_t>(bereich.Rechts, Matrix::Breite - 1);
    const std::int64_t oben = std::max<std::int64_t>(bereich.Oben, 0);
    const std::int64_t unten = std::min<std::int64_t>(bereich.Unten, Matrix::Hoehe - 1);
    std::vector<Zellbereich> bereiche;
    {
        const Sperre sperre(*this);
        // Compared first, in the same lock, as for the whole board.
        abgleich->Abgleichen(*matrix, bereiche);
        stand.Zoom = Zoom.load();
        if (links <= rechts && oben <= unten) {
            const auto y0 = static_cast<std::size_t>(oben);
            const auto n = static_cast<std::size_t>(unten - oben + 1);
            const Matrix& quelle = *matrix;
            const std::size_t spalten = static_cast<std::size_t>(rechts - links + 1);
            if (n == static_cast<std::size_t>(Matrix::Hoehe)) {
                // Whole columns lie one after the other: one block.
                std::memcpy(&stand.Bild.Punkte[static_cast<std::size_t>(links)],
                            &quelle.Punkte[static_cast<std::size_t>(links)],
                            spalten * sizeof(Matrix::Spalte));
            } else {
                for (auto x = static_cast<std::size_t>(links);
                     x <= static_cast<std::size_t>(rechts); ++x)
                    std::memcpy(stand.Bild.Punkte[x].data() + y0, quelle.Punkte[x].data() + y0, n);
            }
        }
    }
    if (!bereiche.empty()) bereicheNeuMalen(bereiche);
}

Matrix Malflaeche::GetMatrix() const {
    const Sperre sperre(*this);
    return *matrix;
}

Brettbild Malflaeche::GetBild() const { return Brettbild(GetMatrix()); }

std::vector<const Geo*> Malflaeche::Objekte() const {
    const Sperre sperre(*this);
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
    const Sperre sperre(*this);
    return eintraege(klickbar);
}

std::vector<TastaturInterface*> Malflaeche::Tasteninteressiert() const {
    const Sperre sperre(*this);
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
        const Sperre sperre(*this);
        unvollstaendig.push_back(std::move(v));
        return eintrag;
    }
    if (haeltSperre()) {
        // Called from a shape's code while the surface draws or asks it: registered afterwards.
        // Kept with the incomplete entries until then, so that the reference handed out stays
        // valid even when the operation throws or the thread ends first.
        unvollstaendig.push_back(std::move(v));
        aufschieben({{}, nullptr, false, &eintrag});
        return eintrag;
    }
    Zellbereich geaendert;
    bool bekannt = true;
    bool fragen = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this);
        const std::size_t index = klickbar.size();
        // Registered first, then drawn, as Hinzu keeps a shape before it draws it.
        klickbar.push_back(std::move(v));
        bekannt = istBrettform(*eintrag.Objekt);
        try {
            const Matrix::Spur spur(*matrix);
            eintrag.Objekt->Zeichnen(*matrix);
            geaendert = spur.Geschrieben();
        } catch (...) {
            ausnahme = std::current_exception();
            bekannt = false;
        }
        schaden->Verschiebbares(*eintrag.Objekt, index, geaendert);
        if (ausnahme) schaden->Abgebrochen();
        if (bekannt) {
            abgleich->Gemeldet(std::span(&geaendert, 1));
        } else {
            abgleich->Unbekannt();
            fragen = abgleich->Fragen();
        }
    }
    if (bekannt || fragen)
        melden(std::span(&geaendert, bekannt && !geaendert.Leer() ? 1 : 0), !bekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
    return eintrag;
}

TastaturInterface& Malflaeche::NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t) {
    if (!t) return tauberHoerer();
    TastaturInterface& hoerer = *t;
    const Sperre sperre(*this);
    tasteninteressiert.push_back(std::move(t));
    return hoerer;
}

std::optional<Malflaeche::Zelle> Malflaeche::brettzelle(float px, float py) const {
    const float zoom = Zoom.load();
    const auto x = Zellregel::Rasterzelle(px, zoom);
    const auto y = Zellregel::Rasterzelle(py, zoom);
    if (!x || !y) return std::nullopt;
    return Zelle{*x, *y};
}

Malflaeche::Zelle Malflaeche::anker(const Verschiebbar& v) const {
    const Sperre sperre(*this);
    return Zelle{v.Objekt->GetX(), v.Objekt->GetY()};
}

void Malflaeche::Tippen(Ereignisschluessel, float px, float py) {
    Kundencode::Ausfuehren(ausFormen, [&] {
        tippen(px, py);
        // What shapes' code asked for while it was asked (IstEnthalten, GetX ...).
        nachholen();
    });
}

void Malflaeche::tippen(float px, float py) {
    // The release that ended a drag also arrives as a tap; it only ends the drag.
    if (dragging) {
        dragging = false;
        return;
    }
    const auto z = brettzelle(px, py);
    if (!z) return;
    Verschiebbar* treffer = nullptr;
    {
        const Sperre sperre(*this);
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

void Malflaeche::Ziehen(Ereignisschluessel, float px, float py) {
    Kundencode::Ausfuehren(ausFormen, [&] {
        ziehen(px, py);
        // What shapes' code asked for while it was asked (IstEnthalten, GetX ...).
        nachholen();
    });
}

void Malflaeche::ziehen(float px, float py) {
    const auto z = brettzelle(px, py);
    if (!z) return;

    if (dragging) {
        Verschiebbar* v = selektiert;
        if (!vollstaendig(v)) return;
        const Zelle a = anker(*v);
        if (!Kundencode::Fragen("MitMausVerschoben", v->Name, [&] {
                 return v->Empfaenger->MitMausVerschoben(v->Name, a.X, a.Y);
             }).value_or(false))
            return;
        {
            const Sperre sperre(*this);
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
        const Sperre sperre(*this);
        for (auto it = klickbar.rbegin(); it != klickbar.rend(); ++it) {
            if ((*it)->Objekt->IstEnthalten(z->X, z->Y)) kandidat = it->get();
        }
    }
    if (kandidat == nullptr) return;
    const Zelle a = anker(*kandidat);
    if (!Kundencode::Fragen("MitMausAngeklickt", kandidat->Name, [&] {
             return kandidat->Empfaenger->MitMausAngeklickt(kandidat->Name, a.X, a.Y);
         }).value_or(false))
        return;
    dragging = true;
    dragEv = Zugereignis{px, py};
    selektiert = kandidat;
    {
        const Sperre sperre(*this);
        dragX = minus(z->X, kandidat->Objekt->GetX());
        dragY = minus(z->Y, kandidat->Objekt->GetY());
    }
    zugNeuZeichnen();
}

void Malflaeche::ZiehenBeendet(Ereignisschluessel, bool tippenFolgt) {
    Kundencode::Ausfuehren(ausFormen, [&] {
        ziehenBeendet(tippenFolgt);
        // What shapes' code asked for while it was asked (IstEnthalten, GetX ...).
        nachholen();
    });
}

void Malflaeche::ziehenBeendet(bool tippenFolgt) {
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
                const Sperre sperre(*this);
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

}  // namespace zeichenpult::intern
