#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "flaeche/Ereignisschluessel.h"
#include "modell/Brettbild.h"
#include "modell/Geo.h"
#include "modell/Matrix.h"
#include "modell/Mausstand.h"
#include "modell/Maustaste.h"
#include "modell/TastaturInterface.h"
#include "modell/Text.h"
#include "modell/Verschiebbar.h"
#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

// The view and the zoom field belong to the toolkit layer; the surface only refers to them.
class Raster;
class Zoomfeld;
// What the view paints from is the view's business.
struct Bildstand;
// The board's own layers and its tests reach the rest of the surface through this.
class Brettzugang;
// What the surface knows of the cells a redraw must refresh.
class Schadensbuch;
// What the view has been told of the matrix.
class Abgleich;
// What a shape of the board's own types was drawn from.
struct Abdruck;
class Zeichenpult;

// The painting surface: the board's shapes, their pixel matrix and the colour of every raster
// pixel. One lock guards the matrix and the lists, so the dialog's worker thread can draw while
// the view paints and the event handlers move shapes. A shape's Zeichnen and IstEnthalten run
// under it and may call the surface back: reading works at once, adding, registering, moving,
// taking off and setting a text take effect once the surface's current operation is done, and a
// full redraw asked from inside one throws std::logic_error, since it could never end.
class Malflaeche final : private Textwaechter {
public:
    // Opaque 16-bit grey values of the picture.
    static constexpr std::uint16_t Schwarz = 0;
    static constexpr std::uint16_t Weiss = 65535;

    // The last accepted drag position, in toolkit units relative to the surface.
    struct Zugereignis {
        float X = 0;
        float Y = 0;
    };

    // Display scale of the matrix; written by the zoom handler, read by painting and pointers.
    std::atomic<float> Zoom{1.0f};

    Malflaeche();
    ~Malflaeche();
    Malflaeche(const Malflaeche&) = delete;
    Malflaeche& operator=(const Malflaeche&) = delete;

    // Attaches the view (nullptr detaches it). Once this returns, the old view is no longer called.
    void SetzeRaster(Ereignisschluessel, Raster* ras);
    void SetzeZoomfeld(Ereignisschluessel, Zoomfeld* wis);

    // One notch of the wheel over the board, one zoom step: "minus" when the vertical delta is
    // above 0 (the wheel turned away from the user), "plus" when it is below; nothing when it is
    // 0 or not a number, or without a zoom field. The toolkit layer sums a wheel's parts into
    // notches.
    void Scrollen(Ereignisschluessel, float dx, float dy);

    // Keeps the shape, then draws it into the current matrix, whatever it does there (set, clear
    // or read pixels, by any means). What its Zeichnen throws comes out here, the shape kept and
    // the pixels it drew until then shown. The caller may keep a pointer to it and move it on
    // the window's thread; NeuZeichen and every drag step show it where it is then.
    void Hinzu(std::unique_ptr<Geo> o);
    void NeuerPunkt(std::int64_t x, std::int64_t y);
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r);
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);

    // Sets the anchor of form to (x, y), or moves it by (x, y), when it is on the surface: a
    // shape of Objekte handed over with Hinzu or the shape of a registered draggable entry (the
    // surface's own shapes stay where they were drawn). Then the view shows it where it is now:
    // for the board's own types only the cells that changed are redrawn and refreshed; with a
    // shape of another type on the surface the matrix is drawn afresh and compared with what the
    // view was told. Any thread. From a shape's code while the surface runs it, it takes effect
    // once that operation is done, as Hinzu does. False, and nothing done, when form is not on
    // the surface. What the shape's code throws comes out here, the picture shown as it is.
    bool Versetzen(const Geo& form, std::int64_t x, std::int64_t y);
    bool Verschieben(const Geo& form, std::int64_t x, std::int64_t y);
    // Takes form off the surface: a shape of Objekte, or the draggable entry whose shape it is
    // (with its receiver). It is freed and the view shows the board without it; references to
    // it are invalid from then on. Any thread; from a shape's code while the surface runs it,
    // done once that operation is over. An entry that a pointer handler is asking lives until
    // the handler is done, and is asked nothing more. False when form is not on the surface.
    bool Entfernen(const Geo& form);
    // Takes every shape and every draggable entry off, as Entfernen each; the matrix is blank.
    // The key listeners stay.
    void Leeren();
    // Told, without the lock, the address of every shape and entry the surface has taken off
    // and freed, for what goes with them outside the surface. One for all surfaces.
    using Abschied = void (*)(const Malflaeche& mal, const void* objekt);
    static void BeimAbschied(Abschied abschied);

    // Shows every shape where it is now, after shapes were moved through their own members:
    // the same matrix as NeuZeichen, with only the changed cells refreshed when every shape on
    // the surface is of the board's own types. Not from a shape's code while the surface runs
    // it (std::logic_error), as NeuZeichen.
    void Nachziehen();

    // Draws every shape of Objekte and then of Klickbar into the current matrix, without a
    // refresh.
    void AlleZeichnen();
    // Swaps in a new matrix, draws every shape of Objekte and then of Klickbar into it, then
    // refreshes the whole view. When a shape throws, the matrix keeps what was drawn until then.
    void NeuZeichen();
    // Asks the attached view to refresh; dropped when none is attached.
    void Repaint();

    // Colour of raster pixel (xx, yy); the image size w, h is not used.
    std::uint16_t zeichnen(int xx, int yy, int w, int h) const;

    // Registers a draggable entry and takes it over: its shape is drawn with the others and it
    // takes part in taps and drags. The reference stays valid until Entfernen or Leeren takes
    // the entry off, at the latest as long as the surface; the handlers move the shape on the
    // window's thread, so read it there (in the receiver, for one). An entry without a shape or
    // a receiver is kept alive but not registered; for a null entry the reference is to an empty
    // one. Callable from any thread.
    Verschiebbar& NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v);
    // Registers a key listener and takes it over; it is told every key. A null listener is not
    // registered; the reference then is to one that ignores every key. Callable from any thread.
    TastaturInterface& NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t);

    // Pointer handlers. px and py are the pointer position relative to the surface in toolkit
    // units; the toolkit calls the handlers one at a time, in the order of the input events.
    // Receivers are called without the surface's lock, so they may call back into the board.
    void Tippen(Ereignisschluessel, float px, float py);
    void SekundaerTippen(Ereignisschluessel, float px, float py);
    void Ziehen(Ereignisschluessel, float px, float py);
    // Ends a drag with the release of the button that held it. tippenFolgt says whether the same
    // release also arrives as a tap (the primary button released over the surface); that tap is
    // swallowed, and any other release ends the drag state at once.
    void ZiehenBeendet(Ereignisschluessel, bool tippenFolgt);

    // The pointer over the view, at every event the view gets of it: the position relative to
    // the surface in toolkit units, whether it lies over the surface, and the buttons held.
    void Zeigen(Ereignisschluessel, float px, float py, bool ueber, bool links, bool rechts,
                bool mitte);
    // The pointer left the view without a button held.
    void ZeigerFort(Ereignisschluessel);
    // A button pressed at (px, py) over the surface: every click listener hears the cell and the
    // button when the cell lies on the board, before the press does anything else.
    void Druecken(Ereignisschluessel, float px, float py, Maustaste taste);
    // The pointer's cell at the current zoom and the buttons held, from any thread; the cell
    // follows a zoom change that comes while the pointer rests.
    Mausstand GetMaus() const;
    // Adds a click listener: it hears every press on the board, with the cell and the button,
    // on the window's thread. Listeners only grow; a null one is not added. Any thread.
    void BeiKlick(std::function<void(std::int64_t, std::int64_t, Maustaste)> f);

    // Tells every key listener the key's name, in the order they were registered.
    void taste(Ereignisschluessel, const std::string& name);
    // A key went down somewhere in the window, the system's repeat of a held key included. It
    // counts as held until its release; the listeners hear it once, when it was not held yet and
    // mitteilen says the key is theirs (keys typed into the zoom field, Tab and shortcuts are
    // not). A repeat is never heard, whichever part of the window has the focus.
    void TasteDruck(Ereignisschluessel, const std::string& name, bool mitteilen);
    // The key's release: no longer held; the listeners that heard its press hear the release.
    void TasteLos(Ereignisschluessel, const std::string& name);
    // Every held key released, as when the window loses the keyboard to another one.
    void AlleTastenLos(Ereignisschluessel);
    // Whether the key (by the name the listeners get) is held; any thread.
    bool IstGedrueckt(std::string_view name) const;
    // Key and focus handlers of the surface itself: a press as TasteDruck for the listeners, a
    // release as TasteLos.
    void TasteRunter(Ereignisschluessel, const std::string& name);
    void TasteHoch(Ereignisschluessel, const std::string& name);
    void GetippteTaste(Ereignisschluessel, const std::string& name);
    void GetipptesZeichen(Ereignisschluessel, char32_t zeichen);
    void FokusErhalten(Ereignisschluessel);
    void FokusVerloren(Ereignisschluessel);

    // Snapshots of the guarded state, for readers outside the surface.
    Matrix GetMatrix() const;
    // The picture as an image, taken from one consistent state.
    Brettbild GetBild() const;
    // The shapes as the surface's readers may see them: the surface relies on nobody changing
    // the shapes it made itself through these.
    std::vector<const Geo*> Objekte() const;
    // Runs f(shape) for every shape of Objekte under the lock, so that none is taken off
    // meanwhile.
    template <class F>
    void JedesObjekt(F&& f) const {
        const Sperre sperre(*this);
        for (const auto& o : objekte) f(static_cast<const Geo&>(*o));
    }
    std::vector<Verschiebbar*> Klickbar() const;
    std::vector<TastaturInterface*> Tasteninteressiert() const;

    // Drag state; touched only by the pointer handlers, which run one at a time.
    Verschiebbar* Selektiert() const { return selektiert.load(); }
    bool Dragging() const { return dragging; }
    std::int64_t DragX() const { return dragX; }
    std::int64_t DragY() const { return dragY; }
    std::optional<Zugereignis> DragEv() const { return dragEv; }

private:
    friend class Brettzugang;
    friend class Zeichenpult;

    // The lock around matrix and lists. The thread that holds it may take it again, as a shape's
    // code does that calls the board back.
    class Sperre {
    public:
        // For a caller that knows it does not hold the lock yet.
        struct Frei {};
        explicit Sperre(const Malflaeche& m) : mal(m) {
            if (mal.haeltSperre()) {
                ++mal.tiefe;
                return;
            }
            nehmen();
        }
        Sperre(const Malflaeche& m, Frei) : mal(m) { nehmen(); }
        ~Sperre() {
            if (--mal.tiefe > 0) return;
            mal.besitzer.store(std::thread::id{}, std::memory_order_relaxed);
            mal.mutex.unlock();
        }
        Sperre(const Sperre&) = delete;
        Sperre& operator=(const Sperre&) = delete;

    private:
        const Malflaeche& mal;

        void nehmen() {
            mal.mutex.lock();
            // Relaxed: a thread only asks whether it holds the lock itself, and its own stores
            // it always sees.
            mal.besitzer.store(std::this_thread::get_id(), std::memory_order_relaxed);
            mal.tiefe = 1;
        }
    };
    // Whether the calling thread holds the lock: it runs code of the surface's user (a shape's
    // Zeichnen or IstEnthalten) inside an operation of the surface.
    bool haeltSperre() const {
        return besitzer.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    mutable std::mutex mutex;
    mutable std::atomic<std::thread::id> besitzer{};
    // How often the holder has taken the lock; touched only by it.
    mutable int tiefe = 0;
    std::unique_ptr<Matrix> matrix;
    std::vector<std::unique_ptr<Geo>> objekte;
    std::vector<std::unique_ptr<TastaturInterface>> tasteninteressiert;
    std::vector<std::unique_ptr<Verschiebbar>> klickbar;
    // Incomplete entries, owned so that the references handed out for them stay valid.
    std::vector<std::unique_ptr<Verschiebbar>> unvollstaendig;

    // What a shape's code added or registered while the surface ran it, with the thread that
    // did: done by that thread once its operation is over. A queued entry already lies in
    // unvollstaendig.
    struct Aufschub {
        enum class Art : std::uint8_t {
            Hinzu,
            Eintrag,
            Versetzen,
            Verschieben,
            Entfernen,
            Leeren,
            Nachziehen
        };
        std::thread::id faden;
        Art art = Art::Hinzu;
        std::unique_ptr<Geo> form;
        bool eigene = false;
        Verschiebbar* eintrag = nullptr;
        // The shape a move is for, and its arguments.
        const Geo* ziel = nullptr;
        std::int64_t x = 0;
        std::int64_t y = 0;
        // 1 for what the surface's own operation ran into; one more for what the code asked that
        // a queued call ran in turn. From the second on, a call shows nothing itself: a shape
        // whose Zeichnen moves a shape every time would else redraw for ever.
        int generation = 1;
    };
    std::vector<Aufschub> aufgeschoben;
    // The size of aufgeschoben, readable without the lock.
    std::atomic<std::size_t> wartend{0};

    // Pointer and keys, apart from the big lock: they are asked from any thread, also while a
    // shape's code holds the lock for long.
    mutable std::mutex eingabeMutex;
    struct Zeiger {
        float X = 0;
        float Y = 0;
        bool Ueber = false;
        bool Links = false;
        bool Rechts = false;
        bool Mitte = false;
    } zeigerstand;
    // Held keys; heard: whether the listeners heard the press, and so hear the release.
    struct Gehalten {
        std::string Name;
        bool Gehoert = false;
    };
    std::vector<Gehalten> gehalten;
    std::vector<std::shared_ptr<const std::function<void(std::int64_t, std::int64_t, Maustaste)>>>
        klickhoerer;

    // Tells every key listener the release.
    void losMitteilen(const std::string& name);

    // Written under the lock, also by Entfernen on another thread; read by the handlers.
    std::atomic<Verschiebbar*> selektiert{nullptr};
    bool dragging = false;
    // How many pointer handlers run, and the entries taken off meanwhile, which they may still
    // hold: freed when the last one is done. Under the lock.
    int zeigerTiefe = 0;
    std::vector<std::unique_ptr<Verschiebbar>> abgelegt;
    std::int64_t dragX = 0;
    std::int64_t dragY = 0;
    std::optional<Zugereignis> dragEv;

    // Held while the view is called, so detaching waits for a refresh request in flight.
    mutable std::mutex rasterMutex;
    Raster* raster = nullptr;
    std::atomic<Zoomfeld*> zoomfeld{nullptr};

    // Changed by readers too: the paint compares before it copies.
    std::unique_ptr<Abgleich> abgleich;
    // Declared after the matrix, the lists and the comparison it works with.
    std::unique_ptr<Schadensbuch> schaden;

    void hinzu(std::unique_ptr<Geo> o, bool eigene);
    // After a shape was drawn into the matrix, under the lock: notes what the view must be told;
    // true when a shape of another type makes the view compare now.
    bool gezeichnetGesperrt(bool bekannt, bool abgebrochen, const Zellbereich& geaendert);
    // Then, without the lock: tells the view, passes the shape's exception on and runs what was
    // kept for afterwards.
    void gezeichnetMelden(bool bekannt, bool fragen, const Zellbereich& geaendert,
                          std::exception_ptr ausnahme);
    // Versetzen (absolut) and Verschieben.
    bool bewegen(const Geo* form, bool absolut, std::int64_t x, std::int64_t y, bool zeigen = true);
    // The shape of the lists that form is, one the caller may move: of Objekte handed over with
    // Hinzu, or of a registered entry. Under the lock.
    Geo* beweglich(const Geo* form) const;
    // Whether this thread's queue holds form, to be added or registered. Under the lock.
    bool vorgemerkt(const Geo* form) const;
    // The redraw of a drag step under the lock: adds the areas to refresh and keeps what a
    // shape threw; true when the view must compare.
    bool nachziehenGesperrt(std::vector<Zellbereich>& bereiche, std::exception_ptr& ausnahme);
    // What a shape's code asked of the surface while the surface ran it, done once the
    // surface's operation is over, on the same thread.
    void nachholen();
    // Queues what a shape's code asked for; under the lock.
    void aufschieben(Aufschub a);
    // NeuZeichen and AlleZeichnen cannot run inside an operation of the surface.
    void nichtVerschachtelt(const char* operation) const;
    // The areas that changed where the surface could not tell which (see Abgleich).
    std::vector<Zellbereich> abgleichen() const;
    // Asks the view to refresh these cells, and to compare when a change of unknown place is
    // pending.
    void melden(std::span<const Zellbereich> bereiche, bool nachsehen) const;
    void alleZeichnenGesperrt(Matrix& m) const;
    // The redraw of a drag step: the same matrix as NeuZeichen's, then the changed areas
    // refreshed.
    void zugNeuZeichnen();
    // Asks the attached view to refresh the pixels of these cells.
    void bereicheNeuMalen(std::span<const Zellbereich> bereiche) const;

    // A text on this surface is set: under the lock, then shown as after Nachziehen.
    void Setzen(Text& t, std::string inhalt) override;
    // Texts on this surface are set through it; abdruck is the shape's fingerprint.
    void uebernehmen(Geo& form, const Abdruck& abdruck);
    bool entfernen(const Geo* form, bool zeigen = true);
    void leeren(bool zeigen = true);
    // Where form lies: in Objekte or Klickbar, at index. Under the lock.
    struct Fundort {
        bool klickbar = false;
        std::size_t index = 0;
    };
    std::optional<Fundort> finden(const Geo* form) const;
    // The full redraw after shapes were taken off: the view compares. Under the lock; true when
    // the view must be asked.
    bool nachEntfernen(std::exception_ptr& ausnahme);
    // Frees what was taken off, without the lock, and says so.
    void verabschieden(std::vector<std::unique_ptr<Geo>> formen,
                       std::vector<std::unique_ptr<Verschiebbar>> eintraege) const;
    // A pointer handler's start and end, and whether an entry it holds has been taken off.
    class Zeigerlauf;
    bool abgelegtesEintrag(const Verschiebbar* v) const;

    // The pointer handlers proper.
    void tippen(float px, float py);
    void ziehen(float px, float py);
    void ziehenBeendet(bool tippenFolgt);

    // A board cell.
    struct Zelle {
        std::int64_t X = 0;
        std::int64_t Y = 0;
    };
    // The board cell under a pointer position at the current zoom: the quotient in single
    // precision, truncated toward zero and saturated at the ends of the 64-bit range. None when
    // the quotient is not finite.
    std::optional<Zelle> brettzelle(float px, float py) const;
    // The entry's anchor, read under the lock.
    Zelle anker(const Verschiebbar& v) const;

    // Runs f(matrix, zoom) under the lock, so a whole picture is read from one consistent state.
    template <class F>
    void mitBild(F&& f) const {
        const Sperre sperre(*this);
        f(static_cast<const Matrix&>(*matrix), Zoom.load());
    }
    // Copies matrix and zoom into `stand` under the lock; the time it holds the lock is that of
    // one board-sized copy, whatever the picture's size.
    void festhalten(Bildstand& stand) const;
    // The same for the cells of `bereich` alone (the rest of stand.Bild stays as it was): the
    // lock is held for a copy of that many cells.
    void festhalten(Bildstand& stand, const Zellbereich& bereich) const;
};

// The colour function as handed to a view: a function bound to no surface answers black.
std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h);

std::unique_ptr<Malflaeche> NewMalflaeche();

}  // namespace zeichenpult::intern
