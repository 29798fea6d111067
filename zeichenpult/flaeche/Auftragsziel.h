#pragma once

#include <functional>

namespace zeichenpult::intern {

// The board window as the board record sees it: the thread on which work for the window runs.
class Auftragsziel {
public:
    virtual ~Auftragsziel() = default;
    // Whether the caller runs on the window's thread.
    virtual bool ImEigenenThread() const = 0;
    // Queues auftrag to run on the window's thread and returns at once. When the window goes
    // before it has run, auftrag is destroyed without running.
    virtual void Einreihen(std::function<void()> auftrag) = 0;
    // The board has frame functions now: the window runs its frames from now on. Any thread.
    virtual void BildtaktStarten() {}
};

}  // namespace zeichenpult::intern
