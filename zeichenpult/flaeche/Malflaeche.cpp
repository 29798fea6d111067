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
#include "modell/Feldform.h"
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
// The generation of the queued call this thread is doing, 0 when none.
thread_local int laufendeGeneration = 0;

// A shape's code run by a pointer handler: it runs inside the toolkit's event delivery, which is
// not made for exceptions, so what it throws is caught there.
constexpr const char* ausFormen = "aus Zeichnen oder IstEnthalten einer Form";

std::atomic<Malflaeche::Abschied> abschied{nullptr};

}  // namespace

void Malflaeche::nachholen() {
    // The plain count spares the lock when nothing waits, as almost always.
    if (wartend.load(std::memory_order_relaxed) == 0 || haeltSperre() || holtNach) return;
    holtNach = true;
    struct Ende {
        ~Ende() {
            holtNach = false;
            laufendeGeneration = 0;
        }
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
        laufendeGeneration = a.generation;
        const bool zeigen = a.generation == 1;
        switch (a.art) {
            case Aufschub::Art::Hinzu:
                hinzu(std::move(a.form), a.eigene);
                break;
            case Aufschub::Art::Eintrag: {
                // The entry has been the surface's since it was handed over; it moves to the
                // registered ones now.
                std::unique_ptr<Verschiebbar> v;
                {
                    const Sperre sperre(*this);
                    auto it = std::find_if(unvollstaendig.begin(), unvollstaendig.end(),
                                           [&a](const std::unique_ptr<Verschiebbar>& e) {
                                               return e.get() == a.eintrag;
                                           });
                    if (it != unvollstaendig.end()) {
                        v = std::move(*it);
                        unvollstaendig.erase(it);
                    }
                }
                if (v) NeuesVerschiebbares(std::move(v));
                break;
            }
            case Aufschub::Art::Versetzen:
            case Aufschub::Art::Verschieben:
                bewegen(a.ziel, a.art == Aufschub::Art::Versetzen, a.x, a.y, zeigen);
                break;
            case Aufschub::Art::Entfernen:
                entfernen(a.ziel, zeigen);
                break;
            case Aufschub::Art::Leeren:
                leeren(zeigen);
                break;
            case Aufschub::Art::Nachziehen:
                if (zeigen) zugNeuZeichnen();
                break;
        }
    }
}

void Malflaeche::aufschieben(Aufschub a) {
    a.faden = std::this_thread::get_id();
    a.generation = laufendeGeneration + 1;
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
        aufschieben({{}, Aufschub::Art::Hinzu, std::move(o), eigene, nullptr});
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
        uebernehmen(form, abdruck);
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
        fragen = gezeichnetGesperrt(bekannt, ausnahme != nullptr, geaendert);
    }
    gezeichnetMelden(bekannt, fragen, geaendert, ausnahme);
}

bool Malflaeche::gezeichnetGesperrt(bool bekannt, bool abgebrochen, const Zellbereich& geaendert) {
    if (abgebrochen) schaden->Abgebrochen();
    if (bekannt) {
        abgleich->Gemeldet(std::span(&geaendert, 1));
        return false;
    }
    abgleich->Unbekannt();
    return abgleich->Fragen();
}

void Malflaeche::gezeichnetMelden(bool bekannt, bool fragen, const Zellbereich& geaendert,
                                  std::exception_ptr ausnahme) {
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

bool Malflaeche::nachziehenGesperrt(std::vector<Zellbereich>& bereiche,
                                    std::exception_ptr& ausnahme) {
    bool unbekannt = true;
    try {
        unbekannt = schaden->Zugschritt(bereiche);
    } catch (...) {
        if (!ausnahme) ausnahme = std::current_exception();
        unbekannt = true;
    }
    abgleich->Gemeldet(bereiche);
    if (!unbekannt) return false;
    abgleich->Unbekannt();
    return abgleich->Fragen();
}

void Malflaeche::zugNeuZeichnen() {
    std::vector<Zellbereich> bereiche;
    bool unbekannt = true;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this);
        unbekannt = nachziehenGesperrt(bereiche, ausnahme);
    }
    melden(bereiche, unbekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
}

void Malflaeche::Nachziehen() {
    nichtVerschachtelt("Nachziehen");
    zugNeuZeichnen();
    nachholen();
}

bool Malflaeche::Versetzen(const Geo& form, std::int64_t x, std::int64_t y) {
    return bewegen(&form, true, x, y);
}

bool Malflaeche::Verschieben(const Geo& form, std::int64_t x, std::int64_t y) {
    return bewegen(&form, false, x, y);
}

// Only the address is compared: a shape already taken off may be asked for.
Geo* Malflaeche::beweglich(const Geo* form) const {
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        // The surface's own shapes are handed out only as const: they never move.
        if (objekte[i].get() == form) return schaden->IstEigen(i) ? nullptr : objekte[i].get();
    }
    for (const auto& v : klickbar)
        if (v->Objekt.get() == form) return v->Objekt.get();
    return nullptr;
}

bool Malflaeche::vorgemerkt(const Geo* form) const {
    const std::thread::id ich = std::this_thread::get_id();
    return std::any_of(aufgeschoben.begin(), aufgeschoben.end(), [&](const Aufschub& a) {
        return a.faden == ich && ((a.form && a.form.get() == form && !a.eigene) ||
                                  (a.eintrag != nullptr && a.eintrag->Objekt.get() == form));
    });
}

bool Malflaeche::bewegen(const Geo* form, bool absolut, std::int64_t x, std::int64_t y,
                         bool zeigen) {
    const auto art = absolut ? Aufschub::Art::Versetzen : Aufschub::Art::Verschieben;
    if (haeltSperre()) {
        // Called from a shape's code while the surface draws or asks it: moving a shape now
        // would change what the surface is walking through. Moved once that is done.
        if (beweglich(form) == nullptr && !vorgemerkt(form)) return false;
        aufschieben({{}, art, nullptr, false, nullptr, form, x, y});
        return true;
    }
    std::vector<Zellbereich> bereiche;
    bool unbekannt = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this, Sperre::Frei{});
        Geo* g = beweglich(form);
        if (g == nullptr) return false;
        try {
            if (absolut) {
                g->SetX(x);
                g->SetY(y);
            } else {
                g->Verschieben(x, y);
            }
        } catch (...) {
            ausnahme = std::current_exception();
        }
        // Shown as it is now, also when the shape's code threw half-way; the records tell the
        // next redraw what moved when this one shows nothing.
        if (zeigen) unbekannt = nachziehenGesperrt(bereiche, ausnahme);
    }
    melden(bereiche, unbekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
    return true;
}

void Malflaeche::BeimAbschied(Abschied a) { abschied.store(a); }

void Malflaeche::uebernehmen(Geo& form, const Abdruck& abdruck) {
    if (abdruck.Typ != Abdruck::Art::Text) return;
    // A text whose anchor lies in a program's face keeps its content in a text of the board's.
    Feldform* f = Feldform::Als(form);
    (f != nullptr ? *f->Inhalt() : static_cast<Text&>(form)).SetzeWaechter(this);
}

void Malflaeche::Setzen(Text& t, std::string inhalt) {
    if (haeltSperre()) {
        // From a shape's code while the surface runs it: the text is set now, for what is drawn
        // from here on, and shown in full once the surface's operation is done.
        t.Aendern(std::move(inhalt));
        aufschieben({{}, Aufschub::Art::Nachziehen, nullptr, false, nullptr, nullptr, 0, 0});
        return;
    }
    std::vector<Zellbereich> bereiche;
    bool unbekannt = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this, Sperre::Frei{});
        t.Aendern(std::move(inhalt));
        unbekannt = nachziehenGesperrt(bereiche, ausnahme);
    }
    melden(bereiche, unbekannt);
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
}

std::optional<Malflaeche::Fundort> Malflaeche::finden(const Geo* form) const {
    for (std::size_t i = 0; i < objekte.size(); ++i)
        if (objekte[i].get() == form) return Fundort{false, i};
    for (std::size_t i = 0; i < klickbar.size(); ++i)
        if (klickbar[i]->Objekt.get() == form) return Fundort{true, i};
    return std::nullopt;
}

bool Malflaeche::Entfernen(const Geo& form) { return entfernen(&form); }

void Malflaeche::Leeren() { leeren(); }

bool Malflaeche::nachEntfernen(std::exception_ptr& ausnahme) {
    try {
        schaden->NeuZeichnen();
    } catch (...) {
        if (!ausnahme) ausnahme = std::current_exception();
    }
    // Where the picture changed is found by the comparison, exactly and at once for all.
    abgleich->Unbekannt();
    return abgleich->Fragen();
}

void Malflaeche::verabschieden(std::vector<std::unique_ptr<Geo>> formen,
                               std::vector<std::unique_ptr<Verschiebbar>> eintraege) const {
    const Abschied a = abschied.load();
    for (auto& f : formen) {
        const void* adresse = f.get();
        f.reset();
        if (a != nullptr) a(*this, adresse);
    }
    for (auto& e : eintraege) {
        const void* adresse = e.get();
        e.reset();
        if (a != nullptr) a(*this, adresse);
    }
}

bool Malflaeche::entfernen(const Geo* form, bool zeigen) {
    if (haeltSperre()) {
        // Called from a shape's code while the surface walks through its lists: taken off once
        // that is done.
        if (!finden(form) && !vorgemerkt(form)) return false;
        aufschieben({{}, Aufschub::Art::Entfernen, nullptr, false, nullptr, form, 0, 0});
        return true;
    }
    std::vector<std::unique_ptr<Geo>> formen;
    std::vector<std::unique_ptr<Verschiebbar>> eintraege;
    bool fragen = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this, Sperre::Frei{});
        const auto ort = finden(form);
        if (!ort) return false;
        const auto stelle = static_cast<std::ptrdiff_t>(ort->index);
        if (ort->klickbar) {
            std::unique_ptr<Verschiebbar> e = std::move(klickbar[ort->index]);
            klickbar.erase(klickbar.begin() + stelle);
            schaden->EintragEntfernt(ort->index);
            if (zeigerTiefe > 0) {
                abgelegt.push_back(std::move(e));
            } else {
                if (selektiert.load() == e.get()) selektiert.store(nullptr);
                eintraege.push_back(std::move(e));
            }
        } else {
            formen.push_back(std::move(objekte[ort->index]));
            objekte.erase(objekte.begin() + stelle);
            schaden->Entfernt(ort->index);
        }
        // Without a redraw the records no longer match the matrix: the next one draws afresh.
        if (zeigen) fragen = nachEntfernen(ausnahme);
    }
    melden({}, fragen);
    verabschieden(std::move(formen), std::move(eintraege));
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
    return true;
}

void Malflaeche::leeren(bool zeigen) {
    if (haeltSperre()) {
        aufschieben({{}, Aufschub::Art::Leeren, nullptr, false, nullptr, nullptr, 0, 0});
        return;
    }
    std::vector<std::unique_ptr<Geo>> formen;
    std::vector<std::unique_ptr<Verschiebbar>> eintraege;
    bool fragen = false;
    std::exception_ptr ausnahme;
    {
        const Sperre sperre(*this, Sperre::Frei{});
        formen = std::move(objekte);
        objekte.clear();
        if (zeigerTiefe > 0) {
            for (auto& e : klickbar) abgelegt.push_back(std::move(e));
        } else {
            selektiert.store(nullptr);
            eintraege = std::move(klickbar);
        }
        klickbar.clear();
        schaden->Geleert();
        if (zeigen) fragen = nachEntfernen(ausnahme);
    }
    melden({}, fragen);
    verabschieden(std::move(formen), std::move(eintraege));
    if (ausnahme) std::rethrow_exception(ausnahme);
    nachholen();
}

// Counts the pointer handler that runs; at the end of the last one, frees what was taken off
// while they ran.
class Malflaeche::Zeigerlauf {
public:
    explicit Zeigerlauf(Malflaeche& m) : mal(m) {
        const Sperre sperre(mal);
        ++mal.zeigerTiefe;
    }
    ~Zeigerlauf() {
        std::vector<std::unique_ptr<Verschiebbar>> weg;
        {
            const Sperre sperre(mal);
            if (--mal.zeigerTiefe > 0) return;
            for (const auto& e : mal.abgelegt)
                if (mal.selektiert.load() == e.get()) mal.selektiert.store(nullptr);
            weg = std::move(mal.abgelegt);
            mal.abgelegt.clear();
        }
        mal.verabschieden({}, std::move(weg));
    }
    Zeigerlauf(const Zeigerlauf&) = delete;
    Zeigerlauf& operator=(const Zeigerlauf&) = delete;

private:
    Malflaeche& mal;
};

bool Malflaeche::abgelegtesEintrag(const Verschiebbar* v) const {
    const Sperre sperre(*this);
    return std::any_of(abgelegt.begin(), abgelegt.end(),
                       [v](const std::unique_ptr<Verschiebbar>& e) { return e.get() == v; });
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
        aufschieben({{}, Aufschub::Art::Eintrag, nullptr, false, &eintrag});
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
        const Abdruck abdruck = Abdruck::Von(*eintrag.Objekt);
        uebernehmen(*eintrag.Objekt, abdruck);
        bekannt = abdruck.Typ != Abdruck::Art::Fremd;
        try {
            const Matrix::Spur spur(*matrix);
            eintrag.Objekt->Zeichnen(*matrix);
            geaendert = spur.Geschrieben();
        } catch (...) {
            ausnahme = std::current_exception();
            bekannt = false;
        }
        schaden->Verschiebbares(*eintrag.Objekt, index, geaendert);
        fragen = gezeichnetGesperrt(bekannt, ausnahme != nullptr, geaendert);
    }
    gezeichnetMelden(bekannt, fragen, geaendert, ausnahme);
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
    const Zeigerlauf lauf(*this);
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
    // An entry its receiver took off is asked nothing more.
    if (abgelegtesEintrag(treffer)) return;
    a = anker(*treffer);
    Kundencode::Fragen("MitMausLosgelassen", treffer->Name, [&] {
        return treffer->Empfaenger->MitMausLosgelassen(treffer->Name, a.X, a.Y);
    });
}

void Malflaeche::SekundaerTippen(Ereignisschluessel, float, float) {}

void Malflaeche::Ziehen(Ereignisschluessel, float px, float py) {
    const Zeigerlauf lauf(*this);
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
        Verschiebbar* v = selektiert.load();
        if (!vollstaendig(v)) return;
        const Zelle a = anker(*v);
        if (!Kundencode::Fragen("MitMausVerschoben", v->Name, [&] {
                 return v->Empfaenger->MitMausVerschoben(v->Name, a.X, a.Y);
             }).value_or(false))
            return;
        if (abgelegtesEintrag(v)) return;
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
    if (abgelegtesEintrag(kandidat)) return;
    dragging = true;
    dragEv = Zugereignis{px, py};
    {
        const Sperre sperre(*this);
        selektiert.store(kandidat);
        dragX = minus(z->X, kandidat->Objekt->GetX());
        dragY = minus(z->Y, kandidat->Objekt->GetY());
    }
    zugNeuZeichnen();
}

void Malflaeche::ZiehenBeendet(Ereignisschluessel, bool tippenFolgt) {
    const Zeigerlauf lauf(*this);
    Kundencode::Ausfuehren(ausFormen, [&] {
        ziehenBeendet(tippenFolgt);
        // What shapes' code asked for while it was asked (IstEnthalten, GetX ...).
        nachholen();
    });
}

void Malflaeche::ziehenBeendet(bool tippenFolgt) {
    if (!dragging) return;
    Verschiebbar* v = selektiert.load();
    if (vollstaendig(v)) {
        const Zelle a = anker(*v);
        if (Kundencode::Fragen("MitMausLosgelassen", v->Name,
                               [&] { return v->Empfaenger->MitMausLosgelassen(v->Name, a.X, a.Y); })
                .value_or(false) &&
            !abgelegtesEintrag(v)) {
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

void Malflaeche::TasteDruck(Ereignisschluessel schluessel, const std::string& name,
                            bool mitteilen) {
    if (name.empty()) return;
    {
        std::lock_guard<std::mutex> sperre(eingabeMutex);
        if (std::any_of(gehalten.begin(), gehalten.end(),
                        [&](const Gehalten& g) { return g.Name == name; }))
            return;
        gehalten.push_back({name, mitteilen});
    }
    if (mitteilen) taste(schluessel, name);
}

void Malflaeche::TasteLos(Ereignisschluessel, const std::string& name) {
    bool gehoert = false;
    {
        std::lock_guard<std::mutex> sperre(eingabeMutex);
        auto it = std::find_if(gehalten.begin(), gehalten.end(),
                               [&](const Gehalten& g) { return g.Name == name; });
        if (it == gehalten.end()) return;
        gehoert = it->Gehoert;
        gehalten.erase(it);
    }
    if (gehoert) losMitteilen(name);
}

void Malflaeche::AlleTastenLos(Ereignisschluessel) {
    std::vector<Gehalten> alle;
    {
        std::lock_guard<std::mutex> sperre(eingabeMutex);
        alle.swap(gehalten);
    }
    for (const Gehalten& g : alle)
        if (g.Gehoert) losMitteilen(g.Name);
}

void Malflaeche::losMitteilen(const std::string& name) {
    for (TastaturInterface* t : Tasteninteressiert())
        if (!Kundencode::Ausfuehren("aus TasteLosgelassen eines Tastenhörers",
                                    [&] { t->TasteLosgelassen(name); }))
            return;
}

bool Malflaeche::IstGedrueckt(std::string_view name) const {
    std::lock_guard<std::mutex> sperre(eingabeMutex);
    return std::any_of(gehalten.begin(), gehalten.end(),
                       [&](const Gehalten& g) { return g.Name == name; });
}

void Malflaeche::TasteRunter(Ereignisschluessel schluessel, const std::string& name) {
    TasteDruck(schluessel, name, true);
}
void Malflaeche::TasteHoch(Ereignisschluessel schluessel, const std::string& name) {
    TasteLos(schluessel, name);
}

void Malflaeche::Zeigen(Ereignisschluessel, float px, float py, bool ueber, bool links, bool rechts,
                        bool mitte) {
    std::lock_guard<std::mutex> sperre(eingabeMutex);
    zeigerstand = Zeiger{px, py, ueber, links, rechts, mitte};
}

void Malflaeche::ZeigerFort(Ereignisschluessel) {
    std::lock_guard<std::mutex> sperre(eingabeMutex);
    zeigerstand.Ueber = false;
}

Mausstand Malflaeche::GetMaus() const {
    Zeiger z;
    {
        std::lock_guard<std::mutex> sperre(eingabeMutex);
        z = zeigerstand;
    }
    Mausstand m;
    m.Links = z.Links;
    m.Rechts = z.Rechts;
    m.Mitte = z.Mitte;
    // The cell at the zoom of this moment, so a zoom change while the pointer rests counts.
    if (const auto zelle = brettzelle(z.X, z.Y)) {
        m.X = zelle->X;
        m.Y = zelle->Y;
        m.AufBrett = z.Ueber && m.X >= 0 && m.X < Matrix::Breite && m.Y >= 0 && m.Y < Matrix::Hoehe;
    }
    return m;
}

void Malflaeche::BeiKlick(std::function<void(std::int64_t, std::int64_t, Maustaste)> f) {
    if (!f) return;
    auto hoerer =
        std::make_shared<const std::function<void(std::int64_t, std::int64_t, Maustaste)>>(
            std::move(f));
    std::lock_guard<std::mutex> sperre(eingabeMutex);
    klickhoerer.push_back(std::move(hoerer));
}

void Malflaeche::Druecken(Ereignisschluessel, float px, float py, Maustaste knopf) {
    const auto z = brettzelle(px, py);
    if (!z || z->X < 0 || z->X >= Matrix::Breite || z->Y < 0 || z->Y >= Matrix::Hoehe) return;
    // A copy, so a listener may add listeners; they hear the next press.
    decltype(klickhoerer) hoerer;
    {
        std::lock_guard<std::mutex> sperre(eingabeMutex);
        hoerer = klickhoerer;
    }
    for (const auto& f : hoerer)
        if (!Kundencode::Ausfuehren("aus BeiKlick", [&] { (*f)(z->X, z->Y, knopf); })) return;
}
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
