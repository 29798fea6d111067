#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "fenster/Geste.h"
#include "fenster/Radzaehler.h"
#include "flaeche/Malflaeche.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace zeichenpult::intern {

// Feeds the toolkit's pointer, wheel, key and focus events of the board window to the surface's
// handlers. On the surface widget: presses, moves and releases become taps, drags and drag ends;
// the wheel's turns are summed into notches, each a zoom step; a press or release gives it the
// focus; while it has the focus each key press (not its auto-repeat) goes to the key-down
// handler. On the window: while nothing in it has the focus,
// each key press and auto-repeat goes to the surface's key route, except Tab and Shift+Tab and
// keys held with Ctrl, Alt or Super; a click on something that cannot take the focus removes
// it from the children. "Nothing has the focus" is the window holding the focus itself. Lives as
// a child of the window and only looks at the events of its widgets.
class Eingabesteuerung : public QObject {
public:
    Eingabesteuerung(Malflaeche& mal, QWidget& fenster, QWidget& flaeche);

    // The name the key listeners get: the toolkit's name of the key ("A", "Space", "Left");
    // empty for a key the toolkit cannot name.
    static QString Tastenname(int taste);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Malflaeche& mal;
    QWidget& fenster;
    QWidget& flaeche;
    Geste geste;
    Radzaehler radzaehler;

    // The last release of a key that reached the surface unmarked as auto-repeat.
    struct Loslassen {
        int Taste = 0;
        std::uint32_t Code = 0;
        std::uint64_t Zeit = 0;
    };
    std::optional<Loslassen> letztesLoslassen;

    bool zeiger(QMouseEvent* e);
    bool rad(QWheelEvent* e);
    bool flaechenTaste(QEvent* e);
    bool wiederholung(const QKeyEvent& e) const;
    void fensterTaste(QKeyEvent* e);
    bool nichtsHatDenFokus() const;
    void klick(QObject* objekt);
};

}  // namespace zeichenpult::intern
