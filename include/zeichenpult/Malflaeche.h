#pragma once

#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Mausstand.h>
#include <zeichenpult/Maustaste.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Text.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zellbereich.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeichenpult {

namespace detail {

// The board's calls into a shape of the user's own type.
struct Gastgeo {
    static Geo& geo(void* o) { return *static_cast<Geo*>(o); }
    static zp_status getX(void* o, std::int64_t* x) {
        return schuetzen([&] { *x = geo(o).GetX(); });
    }
    static zp_status getY(void* o, std::int64_t* y) {
        return schuetzen([&] { *y = geo(o).GetY(); });
    }
    static zp_status istEnthalten(void* o, std::int64_t x, std::int64_t y, bool* ja) {
        return schuetzen([&] { *ja = geo(o).IstEnthalten(x, y); });
    }
    static zp_status setX(void* o, std::int64_t x) {
        return schuetzen([&] { geo(o).SetX(x); });
    }
    static zp_status setY(void* o, std::int64_t y) {
        return schuetzen([&] { geo(o).SetY(y); });
    }
    static zp_status verschieben(void* o, std::int64_t x, std::int64_t y) {
        return schuetzen([&] { geo(o).Verschieben(x, y); });
    }
    static zp_status zeichnen(void* o, zp_matrix* m) {
        return schuetzen([&] {
            Matrix ansicht = Zugang::ansicht(m);
            geo(o).Zeichnen(ansicht);
        });
    }
    static const zp_geo_funktionen* funktionen() {
        static const zp_geo_funktionen tabelle = {getX, getY,        istEnthalten, setX,
                                                  setY, verschieben, zeichnen};
        return &tabelle;
    }
};

// The board's questions to a receiver and its news to a key listener.
struct Gastempfaenger {
    static zp_status frage(void* o, std::int32_t welche, const char* name, size_t laenge,
                           std::int64_t x, std::int64_t y, bool* antwort) {
        return schuetzen([&] {
            MausInterface& e = *static_cast<MausInterface*>(o);
            const std::string n(name, laenge);
            if (welche == ZP_ANGEKLICKT)
                *antwort = e.MitMausAngeklickt(n, x, y);
            else if (welche == ZP_LOSGELASSEN)
                *antwort = e.MitMausLosgelassen(n, x, y);
            else
                *antwort = e.MitMausVerschoben(n, x, y);
        });
    }
    static const zp_empfaenger_funktionen* funktionen() {
        static const zp_empfaenger_funktionen tabelle = {frage};
        return &tabelle;
    }
};

struct Gasthoerer {
    static zp_status taste(void* o, const char* name, size_t laenge) {
        return schuetzen(
            [&] { static_cast<TastaturInterface*>(o)->TasteGedrueckt(std::string(name, laenge)); });
    }
    static zp_status los(void* o, const char* name, size_t laenge) {
        return schuetzen([&] {
            static_cast<TastaturInterface*>(o)->TasteLosgelassen(std::string(name, laenge));
        });
    }
    static const zp_tasten_funktionen* funktionen() {
        static const zp_tasten_funktionen tabelle = {taste, los};
        return &tabelle;
    }
};

// The board's news of a click to a listener of the user's own.
using Klickfunktion = std::function<void(std::int64_t, std::int64_t, Maustaste)>;
inline zp_status klick(void* o, std::int64_t x, std::int64_t y, std::int32_t taste) {
    return schuetzen([&] {
        const Maustaste t = taste == ZP_MAUS_RECHTS  ? Maustaste::Rechts
                            : taste == ZP_MAUS_MITTE ? Maustaste::Mitte
                                                     : Maustaste::Links;
        (*static_cast<Klickfunktion*>(o))(x, y, t);
    });
}

// A copy of a shape the surface made itself, for its readers.
inline Geo* Zugang::kopie(zp_form* f) {
    zp_werte w{};
    if (!zp_form_werte(f, &w)) return nullptr;
    switch (zp_form_art(f)) {
        case ZP_PUNKT:
            return new Punkt(w.x, w.y);
        case ZP_KREIS:
            return new Kreis(w.x, w.y, w.a);
        case ZP_LINIE: {
            auto* l = new Linie(w.x, w.y, w.a, w.b);
            l->zpLang = w.lang;
            return l;
        }
        case ZP_RECHTECK:
            return new Rechteck(w.x, w.y, w.a, w.b);
        case ZP_TEXT:
            return new Text(w.x, w.y, text<const zp_form*>(zp_text_inhalt, f));
        default:
            return nullptr;
    }
}

inline void* kopieFuerLeser(zp_form* f) {
    try {
        return static_cast<void*>(Zugang::kopie(f));
    } catch (...) {
        return nullptr;
    }
}

// The list the board hands out through f(h, aus, platz, ...).
template <class T, class F>
std::vector<T*> liste(F&& f) {
    std::vector<void*> roh(16);
    for (;;) {
        const std::size_t n = f(roh.data(), roh.size());
        if (n <= roh.size()) {
            roh.resize(n);
            break;
        }
        roh.resize(n);
    }
    std::vector<T*> ergebnis;
    ergebnis.reserve(roh.size());
    for (void* p : roh)
        if (p != nullptr) ergebnis.push_back(static_cast<T*>(p));
    return ergebnis;
}

}  // namespace detail

// The painting surface: the board's shapes, their pixel matrix and the colour of every raster
// pixel. It lives in the board's library; this is its face.
class Malflaeche {
    zp_flaeche* h;
    bool eigen;

public:
    // Opaque 16-bit grey values of the picture.
    static constexpr std::uint16_t Schwarz = 0;
    static constexpr std::uint16_t Weiss = 65535;

    // The last accepted drag position, in toolkit units relative to the surface.
    struct Zugereignis {
        float X = 0;
        float Y = 0;
    };

    // Display scale of the matrix; set by the zoom handler.
    class Zoomwert {
    public:
        float load() const { return zp_flaeche_zoom(h); }
        operator float() const { return load(); }

    private:
        friend class Malflaeche;
        explicit Zoomwert(const zp_flaeche* f) : h(f) {}
        const zp_flaeche* h;
    };
    Zoomwert Zoom{h};

    Malflaeche() : h(detail::neu(zp_flaeche_neu())), eigen(true) {}
    ~Malflaeche() {
        if (eigen) zp_flaeche_frei(h);
    }
    Malflaeche(const Malflaeche&) = delete;
    Malflaeche& operator=(const Malflaeche&) = delete;

    // Draws the shape into the current matrix, whatever it does there (set, clear or read
    // pixels), keeps it and hands back a reference to it, of the type given:
    // `auto& ball = mal.Hinzu(NewKreis(10, 200, 20));` is a Kreis&. The reference is valid as
    // long as the shape is on the board: until Entfernen or Leeren takes it off. Move the shape
    // from any thread with Versetzen or Verschieben, or through its members on the window's
    // thread followed by Nachziehen. A null shape adds nothing and throws
    // std::invalid_argument, as there is no shape to refer to.
    template <class T>
    requires std::derived_from<T, Geo> T& Hinzu(std::unique_ptr<T> o) {
        if (!o) throw std::invalid_argument("Zeichenpult: Hinzu ohne Form");
        T& form = *o;
        hinzu(std::unique_ptr<Geo>(std::move(o)));
        return form;
    }
    Geo& Hinzu(std::unique_ptr<Geo> o) { return Hinzu<Geo>(std::move(o)); }

    // Writes inhalt from (x, y), the top-left corner of its first glyph, in the board's pixel
    // font (see Text), and hands back the text: unlike the shapes of NeuerKreis and the other
    // drawing operations, it may be moved, changed (SetText) and taken off.
    Text& NeuerText(std::int64_t x, std::int64_t y, std::string inhalt) {
        return Hinzu(NewText(x, y, std::move(inhalt)));
    }

    // Sets the anchor of form, a shape on the board (added with Hinzu, or the shape of a
    // draggable entry), to (x, y), or moves it by (x, y), from any thread, and the window shows
    // it there: for the board's own types only what changed is redrawn, for a shape of one's own
    // the board is drawn afresh as NeuZeichen does. False, nothing done, when form is not on
    // this board; the shapes of NeuerKreis and the other drawing operations stay where they
    // are. Called from a shape's Zeichnen or IstEnthalten, the move is done once the board has
    // finished what it was doing. What the shape's SetX, SetY, Verschieben or Zeichnen throws
    // comes out here.
    bool Versetzen(Geo& form, std::int64_t x, std::int64_t y) {
        bool da = false;
        detail::pruefen(zp_flaeche_versetzen(h, detail::Zugang::brett(form), x, y, &da));
        return da;
    }
    bool Verschieben(Geo& form, std::int64_t x, std::int64_t y) {
        bool da = false;
        detail::pruefen(zp_flaeche_verschieben(h, detail::Zugang::brett(form), x, y, &da));
        return da;
    }
    // Takes form off the board: a shape added with Hinzu, or the draggable entry whose shape it
    // is, with its receiver. The board frees it, and the window shows the board without it.
    // Every reference and pointer to the shape (and to the entry) is invalid from then on. Any
    // thread. Called from a shape's Zeichnen or IstEnthalten, it is done once the board has
    // finished what it was doing; from a receiver, the entry it is asked about lives until the
    // board is done with the event and is asked nothing more. False when form is not on this
    // board.
    bool Entfernen(const Geo& form) {
        bool da = false;
        detail::pruefen(zp_flaeche_entfernen(h, detail::Zugang::brett(form), &da));
        return da;
    }
    // Takes every shape and every draggable entry off, those of the drawing operations too, and
    // leaves the board white. The key listeners stay. References to the shapes are invalid from
    // then on.
    void Leeren() { detail::pruefen(zp_flaeche_leeren(h)); }

    // Shows every shape where it is now, after shapes were moved through their own members
    // (ball.SetX(...), ball.Verschieben(...)) on the window's thread: the picture of NeuZeichen;
    // while every shape is of the board's own types, only the places that changed are redrawn
    // and refreshed. Throws std::logic_error from a shape's Zeichnen, as NeuZeichen does.
    void Nachziehen() { detail::pruefen(zp_flaeche_nachziehen(h)); }

    void NeuerPunkt(std::int64_t x, std::int64_t y) {
        detail::pruefen(zp_flaeche_neuer_punkt(h, x, y));
    }
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) {
        detail::pruefen(zp_flaeche_neuer_kreis(h, x, y, r));
    }
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
        detail::pruefen(zp_flaeche_neue_linie(h, x, y, x2, y2));
    }
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t hoehe) {
        detail::pruefen(zp_flaeche_neues_rechteck(h, x, y, b, hoehe));
    }

    // Draws every shape of Objekte and then of Klickbar into the current matrix, without a
    // refresh.
    void AlleZeichnen() { detail::pruefen(zp_flaeche_alle_zeichnen(h)); }
    // Draws every shape of Objekte and then of Klickbar afresh into a new matrix, swapped in
    // whole, then refreshes the whole view.
    void NeuZeichen() { detail::pruefen(zp_flaeche_neu_zeichnen(h)); }
    // Asks the attached view to refresh; dropped when none is attached.
    void Repaint() { detail::pruefen(zp_flaeche_repaint(h)); }

    // Colour of raster pixel (xx, yy); the image size w, hoehe is not used.
    std::uint16_t zeichnen(int xx, int yy, int w, int hoehe) const {
        return zp_flaeche_farbe(h, xx, yy, w, hoehe);
    }

    // Registers a draggable entry and takes it over: its shape is drawn with the others and it
    // takes part in taps and drags. The reference stays valid until Entfernen or Leeren takes
    // the entry off, at the latest as long as the surface; the handlers move the shape on the
    // window's thread, so read it there (in the receiver, for one). An entry without a shape or
    // a receiver is kept alive but not registered; for a null entry the reference is to an empty
    // one. Callable from any thread.
    Verschiebbar& NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v) {
        if (!v) return leererEintrag();
        Verschiebbar& e = *v;
        zp_form* f = nullptr;
        if (e.Objekt) {
            // The entry keeps its shape: the board's shape and the face hold the block both.
            f = detail::Zugang::abgeben(*e.Objekt, true);
            if (f == nullptr)
                f = detail::neu(zp_gastform_neu(detail::Gastgeo::funktionen(), e.Objekt.get()));
            detail::Zugang::merken(*e.Objekt, f);
        }
        MausInterface* empfaenger = e.Empfaenger.get();
        v.release();
        detail::pruefen(zp_flaeche_verschiebbares(
            h, f, e.Name.data(), e.Name.size(),
            empfaenger ? detail::Gastempfaenger::funktionen() : nullptr, empfaenger,
            static_cast<void*>(&e), &detail::loeschen<Verschiebbar>));
        return e;
    }
    // Registers a key listener and takes it over; it is told every key. A null listener is not
    // registered; the reference then is to one that ignores every key. Callable from any thread.
    TastaturInterface& NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t) {
        if (!t) return tauberHoerer();
        TastaturInterface* hoerer = t.release();
        detail::pruefen(zp_flaeche_tastenhoerer_voll(h, detail::Gasthoerer::funktionen(), hoerer,
                                                     static_cast<void*>(hoerer),
                                                     &detail::loeschen<TastaturInterface>));
        return *hoerer;
    }

    // Whether the key is held now, by the name the listeners get (zeichenpult::Taste::Links,
    // "Space"): from its press anywhere in the window to its release, whichever part of the
    // window has the focus. Callable from any thread.
    bool IstGedrueckt(std::string_view name) const {
        return zp_flaeche_ist_gedrueckt(h, name.data(), name.size());
    }
    // The pointer: the board cell under it at the current zoom (where the window last saw it),
    // whether it is over the board, and the buttons held. Callable from any thread.
    Mausstand GetMaus() const {
        zp_maus m{};
        zp_flaeche_maus(h, &m);
        return Mausstand{m.x, m.y, m.auf_brett, m.links, m.rechts, m.mitte};
    }
    // Adds a click listener: f(x, y, taste) runs on the window's thread for every press of a
    // button on the board, with the cell under the pointer, also where no shape is, before the
    // board's taps and drags. Listeners are kept as long as the surface; a null one is not
    // added. Callable from any thread.
    void BeiKlick(std::function<void(std::int64_t x, std::int64_t y, Maustaste taste)> f) {
        if (!f) return;
        auto* kopie = new detail::Klickfunktion(std::move(f));
        detail::pruefen(zp_flaeche_bei_klick(h, &detail::klick, kopie, kopie,
                                             &detail::loeschen<detail::Klickfunktion>));
    }

    // Snapshots of the guarded state, for readers outside the surface.
    Matrix GetMatrix() const {
        return detail::Zugang::eigeneMatrix(detail::neu(zp_flaeche_matrix(h)));
    }
    // The picture as an image, taken from one consistent state.
    Brettbild GetBild() const { return Brettbild(GetMatrix()); }
    std::vector<const Geo*> Objekte() const {
        std::vector<Geo*> liste = detail::liste<Geo>([this](void** aus, std::size_t platz) {
            return zp_flaeche_objekte(h, aus, platz, &detail::kopieFuerLeser,
                                      &detail::loeschen<Geo>);
        });
        return std::vector<const Geo*>(liste.begin(), liste.end());
    }
    std::vector<Verschiebbar*> Klickbar() const {
        return detail::liste<Verschiebbar>(
            [this](void** aus, std::size_t platz) { return zp_flaeche_klickbar(h, aus, platz); });
    }
    std::vector<TastaturInterface*> Tasteninteressiert() const {
        return detail::liste<TastaturInterface>([this](void** aus, std::size_t platz) {
            return zp_flaeche_tasteninteressiert(h, aus, platz);
        });
    }

    // Drag state, as the pointer handlers on the window's thread left it.
    Verschiebbar* Selektiert() const {
        return static_cast<Verschiebbar*>(zp_flaeche_selektiert(h));
    }
    bool Dragging() const { return zp_flaeche_dragging(h); }
    std::int64_t DragX() const { return zp_flaeche_drag_x(h); }
    std::int64_t DragY() const { return zp_flaeche_drag_y(h); }
    std::optional<Zugereignis> DragEv() const {
        Zugereignis e;
        if (!zp_flaeche_drag_ev(h, &e.X, &e.Y)) return std::nullopt;
        return e;
    }

private:
    friend struct detail::Zugang;
    Malflaeche(zp_flaeche* f, bool eigen) : h(f), eigen(eigen) {}

    void hinzu(std::unique_ptr<Geo> o) {
        Geo* roh = o.get();
        zp_form* f = detail::Zugang::abgeben(*roh, false);
        if (f != nullptr) {
            // A face of the board's own type: the board takes it over with the block it shares
            // with the board's shape, which draws from the face's fields.
            detail::Zugang::merken(*roh, f);
            o.release();
            detail::pruefen(zp_flaeche_hinzu(h, f, nullptr, nullptr));
            return;
        }
        f = detail::neu(zp_gastform_neu(detail::Gastgeo::funktionen(), roh));
        detail::Zugang::merken(*roh, f);
        o.release();
        detail::pruefen(zp_flaeche_hinzu(h, f, static_cast<void*>(roh), &detail::loeschen<Geo>));
    }

    // What a null registration hands back: an entry and a listener that take no part. Never
    // destroyed, since a worker thread may still hold them while the process ends.
    static Verschiebbar& leererEintrag() {
        static auto* leer = new Verschiebbar(nullptr, "", nullptr);
        return *leer;
    }
    class Taub : public TastaturInterface {
    public:
        void TasteGedrueckt(const std::string&) override {}
    };
    static TastaturInterface& tauberHoerer() {
        static auto* taub = new Taub;
        return *taub;
    }
};

inline Malflaeche* detail::Zugang::flaeche(zp_flaeche* f) { return new Malflaeche(f, false); }

// The colour function as handed to a view: a function bound to no surface answers black.
inline std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h) {
    if (!mal) return Malflaeche::Schwarz;
    return mal->zeichnen(xx, yy, w, h);
}

inline std::unique_ptr<Malflaeche> NewMalflaeche() { return std::make_unique<Malflaeche>(); }

}  // namespace zeichenpult
