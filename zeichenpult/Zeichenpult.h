#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "Malflaeche.h"

// The window side is only referred to here; the model never includes a Qt header.
class QWidget;
class QPushButton;

namespace zeichenpult {

// The board record: the painting surface plus the window controls around it.
class Zeichenpult {
public:
    std::unique_ptr<Malflaeche> Mal;
    QWidget* Fenster = nullptr;
    QPushButton* LabelTime = nullptr;
    QPushButton* LabelText = nullptr;
    std::chrono::steady_clock::time_point Startzeit{};
    // Kept equal to Mal->Zoom by the zoom handler; the field's text is formatted from this copy.
    std::atomic<float> Zoom{1.0f};
    bool TimerLaeuft = false;

    void NeuerPunkt(std::int64_t x, std::int64_t y);
    void NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r);
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
};

// A board without a window: its surface comes from NewMalflaeche(), its zoom is 1.
std::unique_ptr<Zeichenpult> NewZeichenpultOhneFenster();

// Starts the process's board: sets the toolkit's content scale, opens the board window, runs
// f(board) on a worker thread and the event loop on the calling thread until the window is
// closed. Returns the board, which stays valid until the process ends (the worker may still use
// it). Call from the main thread, with no toolkit application yet.
Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f);

}  // namespace zeichenpult
