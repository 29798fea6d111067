#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "flaeche/Malflaeche.h"
#include "modell/Brettbild.h"
#include "modell/Mausstand.h"
#include "modell/Maustaste.h"
#include "modell/TastaturInterface.h"
#include "modell/Verschiebbar.h"

// The window side is only referred to here; the board's headers never include a Qt header.
class QWidget;
class QPushButton;

namespace zeichenpult::intern {

class Auftragsziel;
class Brettzugang;

// The board record: the painting surface plus the window controls around it.
class Zeichenpult {
public:
    std::unique_ptr<Malflaeche> Mal;
    // The window and its labels while the window exists, null before and after. They are
    // widgets: use them only on the window's thread, for instance through ImFenster.
    std::atomic<QWidget*> Fenster{nullptr};
    std::atomic<QPushButton*> LabelTime{nullptr};
    std::atomic<QPushButton*> LabelText{nullptr};
    std::chrono::steady_clock::time_point Startzeit{};
    // Kept equal to Mal->Zoom by the zoom handler; the field's text is formatted from this copy.
    std::atomic<float> Zoom{1.0f};
    bool TimerLaeuft = false;

    void NeuerPunkt(std::int64_t x, std::int64_t y);
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r);
    // The line from (x, y) to the end point (x2, y2).
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);

    // Registration on the surface, which takes the entry or listener over (see Malflaeche).
    Verschiebbar& NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v);
    TastaturInterface& NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t);

    // The board's picture as an image.
    Brettbild GetBild() const;

    // Pointer and keys, as the surface keeps them (see Malflaeche).
    Mausstand GetMaus() const { return Mal->GetMaus(); }
    void BeiKlick(std::function<void(std::int64_t, std::int64_t, Maustaste)> f) {
        Mal->BeiKlick(std::move(f));
    }
    bool IstGedrueckt(std::string_view name) const { return Mal->IstGedrueckt(name); }

    // Adds a function that the window runs on its thread once per frame, at the display's rate,
    // with the seconds since the frame before (since it was added, for its first frame); after
    // the frame's functions the board shows every shape where it is then. Functions only grow;
    // a null one is not added. Any thread; without a window they never run.
    void JedesBild(std::function<void(double)> f);

    // Runs auftrag on the window's thread, where the widgets, the shapes' moves and the
    // receivers live, and returns once it has run: true. Returns false at once, without running
    // it, when there is no window, and false as soon as the window closes before auftrag has
    // run. Called on the window's thread itself, runs auftrag directly. An exception that
    // auftrag throws comes out of ImFenster, on the calling thread.
    bool ImFenster(std::function<void()> auftrag);

private:
    friend class Brettzugang;

    // The frame's functions, with the time each frame is counted from.
    std::mutex bildMutex;
    struct Bildfunktion {
        std::shared_ptr<const std::function<void(double)>> F;
        std::chrono::steady_clock::time_point Letztes;
    };
    std::vector<Bildfunktion> bildfunktionen;
    // One frame at the time jetzt, on the window's thread; false when there is nothing to run.
    bool bild(std::chrono::steady_clock::time_point jetzt);
    bool hatBildfunktionen();

    // The window's thread, attached and detached by the window.
    std::mutex auftragsMutex;
    Auftragsziel* auftragsziel = nullptr;
    void setzeAuftragsziel(Auftragsziel* ziel);
};

// A board without a window: its surface comes from NewMalflaeche(), its zoom is 1.
std::unique_ptr<Zeichenpult> NewZeichenpultOhneFenster();

// Starts the process's board: sets the toolkit's content scale, opens the board window, runs
// f(board) on a worker thread and the event loop on the calling thread until the window is
// closed. Returns the board, which stays valid until the process ends (the worker may still use
// it). Call from the main thread, with no toolkit application yet.
Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f);
// The same, calling angelegt(board) on the calling thread once the board exists, before f
// starts.
Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f,
                            const std::function<void(Zeichenpult&)>& angelegt);

}  // namespace zeichenpult::intern
