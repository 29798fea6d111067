#pragma once

#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Mausstand.h>
#include <zeichenpult/Maustaste.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Taste.h>
#include <zeichenpult/Verschiebbar.h>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

// The window side is only referred to here; the board's headers never include a Qt header.
class QWidget;
class QPushButton;

namespace zeichenpult {

// The board record: the painting surface plus the window controls around it.
class Zeichenpult {
    zp_pult* h;
    bool eigen;

public:
    // A widget of the window while the window exists, null before and after. Use it only on the
    // window's thread, for instance through ImFenster, and only in a program that links the same
    // toolkit as the board.
    template <class T, int Welches>
    class Widget {
    public:
        T* load() const { return static_cast<T*>(zp_pult_widget(h, Welches)); }
        operator T*() const { return load(); }

    private:
        friend class Zeichenpult;
        explicit Widget(const zp_pult* p) : h(p) {}
        const zp_pult* h;
    };

    // The zoom, kept equal to Mal->Zoom by the zoom handler.
    class Zoomwert {
    public:
        float load() const { return zp_pult_zoom(h); }
        operator float() const { return load(); }

    private:
        friend class Zeichenpult;
        explicit Zoomwert(const zp_pult* p) : h(p) {}
        const zp_pult* h;
    };

    std::unique_ptr<Malflaeche> Mal;
    Widget<QWidget, ZP_FENSTER> Fenster{h};
    Widget<QPushButton, ZP_LABEL_TIME> LabelTime{h};
    Widget<QPushButton, ZP_LABEL_TEXT> LabelText{h};
    std::chrono::steady_clock::time_point Startzeit{};
    Zoomwert Zoom{h};
    bool TimerLaeuft = false;

    ~Zeichenpult() {
        Mal.reset();
        if (eigen) zp_pult_frei(h);
    }
    Zeichenpult(const Zeichenpult&) = delete;
    Zeichenpult& operator=(const Zeichenpult&) = delete;

    void NeuerPunkt(std::int64_t x, std::int64_t y) { Mal->NeuerPunkt(x, y); }
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) { Mal->NeuerKreis(x, y, r); }
    // The line from (x, y) to the end point (x2, y2).
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
        Mal->NeueLinie(x, y, x2, y2);
    }
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t hoehe) {
        Mal->NeuesRechteck(x, y, b, hoehe);
    }

    // Writes inhalt from (x, y) in the board's pixel font and hands back the text, to move,
    // change or take off (see Malflaeche::NeuerText).
    Text& NeuerText(std::int64_t x, std::int64_t y, std::string inhalt) {
        return Mal->NeuerText(x, y, std::move(inhalt));
    }

    // Adds a shape of any type and hands back a reference to it, of the type given (see
    // Malflaeche::Hinzu): `auto& ball = pult.Hinzu(zeichenpult::NewKreis(10, 200, 20));`.
    template <class T>
    requires std::derived_from<T, Geo> T& Hinzu(std::unique_ptr<T> o) {
        return Mal->Hinzu(std::move(o));
    }
    Geo& Hinzu(std::unique_ptr<Geo> o) { return Mal->Hinzu(std::move(o)); }
    // Moves a shape on the board from any thread: the anchor to (x, y), or by (dx, dy); the
    // window shows it there (see Malflaeche::Versetzen). False when form is not on the board.
    bool Versetzen(Geo& form, std::int64_t x, std::int64_t y) { return Mal->Versetzen(form, x, y); }
    bool Verschieben(Geo& form, std::int64_t dx, std::int64_t dy) {
        return Mal->Verschieben(form, dx, dy);
    }

    // Takes a shape (or the draggable entry whose shape it is) off the board and frees it; false
    // when it is not on the board. References to it are invalid from then on (see
    // Malflaeche::Entfernen).
    bool Entfernen(const Geo& form) { return Mal->Entfernen(form); }
    // Every shape and draggable entry off, the board white.
    void Leeren() { Mal->Leeren(); }

    // Registration on the surface, which takes the entry or listener over (see Malflaeche).
    Verschiebbar& NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v) {
        return Mal->NeuesVerschiebbares(std::move(v));
    }
    TastaturInterface& NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t) {
        return Mal->NeuerTastenhoerer(std::move(t));
    }

    // The board's picture as an image.
    Brettbild GetBild() const { return Mal->GetBild(); }

    // The pointer, the clicks and the keys, as the surface keeps them (see Malflaeche).
    Mausstand GetMaus() const { return Mal->GetMaus(); }
    void BeiKlick(std::function<void(std::int64_t x, std::int64_t y, Maustaste taste)> f) {
        Mal->BeiKlick(std::move(f));
    }
    bool IstGedrueckt(std::string_view name) const { return Mal->IstGedrueckt(name); }

    // Adds a function for every frame: f(sekunden) runs on the window's thread once a frame, at
    // the display's rate (60 a second where the platform tells none), with the seconds since
    // the frame before (since JedesBild, for its first frame). In it, move shapes (pult.Versetzen,
    // or ball.SetX directly) and add shapes; afterwards the board shows every shape where it is.
    // Functions are kept as long as the board and run in the order they were added; a null one
    // is not added. What f throws closes the window and ends the program with status 1. Callable
    // from any thread; without a window it never runs.
    void JedesBild(std::function<void(double sekunden)> f) {
        if (!f) return;
        using Bild = std::function<void(double)>;
        auto* kopie = new Bild(std::move(f));
        detail::pruefen(zp_pult_jedes_bild(
            h,
            [](void* k, double sekunden) {
                return detail::schuetzen([&] { (*static_cast<Bild*>(k))(sekunden); });
            },
            kopie, kopie, &detail::loeschen<Bild>));
    }

    // Runs auftrag on the window's thread, where the widgets, the shapes' moves and the
    // receivers live, and returns once it has run: true. Returns false at once, without running
    // it, when there is no window, and false as soon as the window closes before auftrag has
    // run. Called on the window's thread itself, runs auftrag directly. An exception that
    // auftrag throws comes out of ImFenster, on the calling thread.
    bool ImFenster(std::function<void()> auftrag) {
        if (!auftrag) return false;
        struct Lauf {
            std::function<void()>* auftrag;
            std::exception_ptr ausnahme;
        } lauf{&auftrag, nullptr};
        bool gelaufen = false;
        detail::pruefen(zp_pult_im_fenster(
            h,
            [](void* k) {
                Lauf& l = *static_cast<Lauf*>(k);
                try {
                    (*l.auftrag)();
                } catch (...) {
                    l.ausnahme = std::current_exception();
                }
            },
            &lauf, &gelaufen));
        if (lauf.ausnahme) std::rethrow_exception(lauf.ausnahme);
        return gelaufen;
    }

private:
    friend struct detail::Zugang;
    Zeichenpult(zp_pult* p, bool eigen)
        : h(p), eigen(eigen), Mal(detail::Zugang::flaeche(zp_pult_flaeche(p))) {}
};

inline Zeichenpult* detail::Zugang::pult(zp_pult* p, bool eigen) {
    return new Zeichenpult(p, eigen);
}

// A board without a window: its surface comes from NewMalflaeche(), its zoom is 1.
inline std::unique_ptr<Zeichenpult> NewZeichenpultOhneFenster() {
    zp_pult* p = detail::neu(zp_pult_ohne_fenster());
    try {
        return std::unique_ptr<Zeichenpult>(detail::Zugang::pult(p, true));
    } catch (...) {
        zp_pult_frei(p);
        throw;
    }
}

// Starts the process's board: sets the toolkit's content scale, opens the board window, runs
// f(board) on a worker thread and the event loop on the calling thread until the window is
// closed. Returns the board, which stays valid until the process ends (the worker may still use
// it). Call from the main thread, with no toolkit application yet. What f throws closes the
// window and ends the program with status 1, with one line on standard error.
inline Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f) {
    // Kept by the board until the process ends, as the board itself.
    struct Start {
        std::function<void(Zeichenpult&)> f;
        Zeichenpult* pult = nullptr;
    };
    auto* start = new Start{std::move(f)};
    zp_pult_starten(
        [](void* k, zp_pult* p) {
            return detail::schuetzen(
                [&] { static_cast<Start*>(k)->pult = detail::Zugang::pult(p, false); });
        },
        [](void* k, zp_pult*) {
            Start& s = *static_cast<Start*>(k);
            return detail::schuetzen([&] {
                if (s.f) s.f(*s.pult);
            });
        },
        start);
    return start->pult;
}

}  // namespace zeichenpult
