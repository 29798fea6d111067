#pragma once

#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Ereignisschluessel.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zellbereich.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeichenpult {

// The view and the zoom field belong to the toolkit layer; the surface only refers to them.
class Raster;
class Zoomfeld;
// What the view paints from is the view's business.
struct Bildstand;
// What a shape was drawn from.
struct Abdruck;

// The painting surface: the board's shapes, their pixel matrix and the colour of every raster
// pixel. One lock guards the matrix and the lists, so the dialog's worker thread can draw while
// the view paints and the event handlers move shapes.
class Malflaeche {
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
    Zoomfeld* GetZoomfeld() const { return zoomfeld.load(); }

    // The wheel over the board: one zoom step per event, "minus" when the vertical delta is above
    // 0 (the wheel turned away from the user), "plus" otherwise. Nothing without a zoom field.
    void Scrollen(Ereignisschluessel, float dx, float dy);

    // Draws the shape into the current matrix, whatever it does there (set, clear or read
    // pixels), and keeps it. The caller may keep a pointer to it and move it on the window's
    // thread; NeuZeichen and every drag step show it where it is then.
    void Hinzu(std::unique_ptr<Geo> o);
    void NeuerPunkt(std::int64_t x, std::int64_t y);
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r);
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);

    // Draws every shape of Objekte and then of Klickbar into the current matrix, without a
    // refresh.
    void AlleZeichnen();
    // Draws every shape of Objekte and then of Klickbar afresh into a new matrix, swapped in
    // whole, then refreshes the whole view.
    void NeuZeichen();
    // Asks the attached view to refresh; dropped when none is attached.
    void Repaint();

    // The one mapping from a position to a board cell, on one axis, for the picture and the
    // pointer alike: the position (a raster pixel, or a pointer position in the same pixels)
    // divided by the zoom in single precision and truncated toward zero, saturated at the ends
    // of the 64-bit range. None when the quotient is not finite.
    static std::optional<std::int64_t> Rasterzelle(float position, float zoom) {
        const float q = position / zoom;
        if (!std::isfinite(q)) return std::nullopt;
        // Truncating a quotient beyond the 64-bit range would be undefined, so it saturates.
        constexpr float grenze = 9223372036854775808.0f;  // 2^63, exact in a float.
        if (q >= grenze) return std::numeric_limits<std::int64_t>::max();
        if (q <= -grenze) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(q);
    }

    // The one colour rule: cell (x, y) is black when the matrix sets it, or on one of the four
    // frame lines x = 0, x = 399, y = 0 and y = 499, each tested alone, so the lines continue
    // beyond the matrix; white otherwise. A position without a cell counts as -1, which lies on
    // neither the matrix nor a frame line.
    static constexpr std::uint16_t Zellfarbe(std::int64_t x, std::int64_t y, bool gesetzt) {
        if (gesetzt) return Schwarz;
        if (y == Matrix::Hoehe - 1 || y == 0 || x == Matrix::Breite - 1 || x == 0) return Schwarz;
        return Weiss;
    }

    // Colour of raster pixel (xx, yy); the image size w, h is not used.
    std::uint16_t zeichnen(int xx, int yy, int w, int h) const;

    // Registers a draggable entry and takes it over: its shape is drawn with the others and it
    // takes part in taps and drags. The reference stays valid as long as the surface; the
    // handlers move the shape on the window's thread, so read it there (in the receiver, for
    // one). An entry without a shape or a receiver is kept alive but not registered; for a null
    // entry the reference is to an empty one. Callable from any thread.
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

    // Tells every key listener the key's name, in the order they were registered.
    void taste(Ereignisschluessel, const std::string& name);
    // Key and focus handlers of the surface itself; only a key press reaches the listeners.
    void TasteRunter(Ereignisschluessel, const std::string& name);
    void TasteHoch(Ereignisschluessel, const std::string& name);
    void GetippteTaste(Ereignisschluessel, const std::string& name);
    void GetipptesZeichen(Ereignisschluessel, char32_t zeichen);
    void FokusErhalten(Ereignisschluessel);
    void FokusVerloren(Ereignisschluessel);

    // The board cell under a pointer position at the current zoom: the quotient in single
    // precision, truncated toward zero and saturated at the ends of the 64-bit range. None when
    // the quotient is not finite.
    struct Zelle {
        std::int64_t X = 0;
        std::int64_t Y = 0;
    };
    std::optional<Zelle> Brettzelle(float px, float py) const;

    // Runs f(matrix, zoom) under the lock, so a whole picture is read from one consistent state.
    template <class F>
    void MitBild(F&& f) const {
        std::lock_guard<std::mutex> sperre(mutex);
        f(static_cast<const Matrix&>(*matrix), Zoom.load());
    }
    // Copies matrix and zoom into `stand` under the lock; the time it holds the lock is that of
    // one board-sized copy, whatever the picture's size.
    void Festhalten(Bildstand& stand) const;

    // Snapshots of the guarded state, for readers outside the surface.
    Matrix GetMatrix() const;
    // The picture as an image, taken from one consistent state.
    Brettbild GetBild() const;
    // The shapes as the surface's readers may see them: the surface relies on nobody changing
    // the shapes it made itself through these.
    std::vector<const Geo*> Objekte() const;
    std::vector<Verschiebbar*> Klickbar() const;
    std::vector<TastaturInterface*> Tasteninteressiert() const;

    // Drag state; touched only by the pointer handlers, which run one at a time.
    Verschiebbar* Selektiert() const { return selektiert; }
    bool Dragging() const { return dragging; }
    std::int64_t DragX() const { return dragX; }
    std::int64_t DragY() const { return dragY; }
    std::optional<Zugereignis> DragEv() const { return dragEv; }

private:
    mutable std::mutex mutex;
    std::unique_ptr<Matrix> matrix;
    std::vector<std::unique_ptr<Geo>> objekte;
    std::vector<std::unique_ptr<TastaturInterface>> tasteninteressiert;
    std::vector<std::unique_ptr<Verschiebbar>> klickbar;
    // Incomplete entries, owned so that the references handed out for them stay valid.
    std::vector<std::unique_ptr<Verschiebbar>> unvollstaendig;

    Verschiebbar* selektiert = nullptr;
    bool dragging = false;
    std::int64_t dragX = 0;
    std::int64_t dragY = 0;
    std::optional<Zugereignis> dragEv;

    // Held while the view is called, so detaching waits for a refresh request in flight.
    std::mutex rasterMutex;
    Raster* raster = nullptr;
    std::atomic<Zoomfeld*> zoomfeld{nullptr};

    // What a redraw may take over without drawing it again (see Malflaeche.cpp). The shapes the
    // surface makes itself (NeuerPunkt ... NeuesRechteck) are handed out only as const, so they
    // never change; grund holds their pixels, up to the first shape of Objekte of a type that
    // draws what it likes.
    Matrix grund;
    std::size_t ersteFremde;
    // Some draggable shape is of such a type.
    bool fremdZiehbar = false;
    // The shapes of Objekte handed over with Hinzu that are of one of the board's own types, and
    // the shape of every entry of Klickbar: what each was drawn from last. Lists that grow
    // without moving what they hold.
    std::deque<Abdruck> uebergeben;
    std::deque<Abdruck> klickbarAbdruecke;
    // The matrix holds exactly grund and the pixels those records name, nothing else.
    bool stimmig = true;
    // Cells that AlleZeichnen changed and no refresh has shown yet.
    Zellbereich ungezeigt;
    // The matrix that the last full redraw replaced, kept to spare the allocation.
    std::unique_ptr<Matrix> vorrat;

    void hinzu(std::unique_ptr<Geo> o, bool eigene);
    std::unique_ptr<Matrix> ersatzmatrix();
    void alleZeichnenGesperrt(Matrix& m) const;
    // Draws every shape of the lists into m in their order, except the surface's own shapes
    // before index ab of Objekte, and takes their records anew.
    void allesZeichnenMerken(Matrix& m, std::size_t ab);
    // The redraw of a drag step: the same matrix as NeuZeichen's, then the changed areas
    // refreshed. schrittweise redraws only where shapes changed, when the records allow it.
    void zugNeuZeichnen();
    void schrittweise(std::vector<Zellbereich>& bereiche);
    void vonGrund(std::vector<Zellbereich>& bereiche);
    // Asks the attached view to refresh the pixels of these cells.
    void bereicheNeuMalen(std::span<const Zellbereich> bereiche);
    // The entry's anchor, read under the lock.
    Zelle anker(const Verschiebbar& v) const;
};

// The colour function as handed to a view: a function bound to no surface answers black.
std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h);

std::unique_ptr<Malflaeche> NewMalflaeche();

}  // namespace zeichenpult
