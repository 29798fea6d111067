// Opens the board, registers a draggable rectangle and a key listener, drags the rectangle with
// pointer events sent to the window, presses a key, prints what its receiver saw, and closes the
// window again.
#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <iostream>
#include <memory>
#include <string>

#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>

namespace {

// Holds no state, so the mouse and the key registration can each own a separate instance; the
// printed lines alone show the order of calls.
class Empfaenger : public zeichenpult::MausInterface, public zeichenpult::TastaturInterface {
public:
    bool MitMausAngeklickt(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Angeklickt", n, x, y);
    }
    bool MitMausLosgelassen(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Losgelassen", n, x, y);
    }
    bool MitMausVerschoben(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Verschoben", n, x, y);
    }
    void TasteGedrueckt(const std::string& name) override { std::cout << "Taste " << name << '\n'; }

private:
    // With "Angeklickt", "R", 12 and 12 this prints "Angeklickt R 12 12".
    static bool melde(const char* was, const std::string& n, std::int64_t x, std::int64_t y) {
        std::cout << was << ' ' << n << ' ' << x << ' ' << y << '\n';
        return true;
    }
};

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack. gehalten is the button state after the event: the left button for a press, none for a
// release.
void maus(QWindow* w, QEvent::Type typ, Qt::MouseButtons gehalten, QPointF ort) {
    QMouseEvent e(typ, ort, w->mapToGlobal(ort), Qt::LeftButton, gehalten, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Borrowed pointer, set in the board's callback and read by main after NewZeichenpult returns.
std::atomic<const zeichenpult::Geo*> rechteck{nullptr};

}  // namespace

int main() {
    zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& pult) {
        pult.NeuerKreis(100, 100, 50);
        rechteck = pult.NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
                               zeichenpult::NewRechteck(10, 10, 20, 20), "R",
                               std::make_unique<Empfaenger>()))
                       .Objekt.get();
        pult.NeuerTastenhoerer(std::make_unique<Empfaenger>());
        // Events as the platform sends them, on the window's thread.
        pult.ImFenster([&pult] {
            QWidget* fenster = pult.Fenster.load();
            // Comes before windowHandle(), which gives null until the widget has a native window.
            fenster->show();
            QWindow* w = fenster->windowHandle();
            // The point 12, 12 lies inside the rectangle, which starts at 10, 10 and is 20 wide
            // and high.
            maus(w, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12});
            maus(w, QEvent::MouseMove, Qt::LeftButton, {12, 12});
            // The only move that covers a distance: 40 to the right and 20 down from the press.
            maus(w, QEvent::MouseMove, Qt::LeftButton, {52, 32});
            maus(w, QEvent::MouseButtonRelease, Qt::NoButton, {52, 32});
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(w, &taste);
            // Goes last: the events above were delivered synchronously, so their handlers have
            // already run.
            fenster->close();
        });
    });
    // Stays null if the callback never got as far as storing the rectangle.
    const zeichenpult::Geo* r = rechteck.load();
    if (r) std::cout << "Anker " << r->GetX() << ' ' << r->GetY() << '\n';
    return 0;
}
