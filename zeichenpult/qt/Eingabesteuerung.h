#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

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
// handler. On the window: while nothing in it has the focus, each key press goes to the
// surface's key route, except Tab and Shift+Tab and keys held with Ctrl, Alt or Super; a click
// on something that cannot take the focus removes it from the children. "Nothing has the focus"
// is the window holding the focus itself. Every key pressed and released anywhere in the window
// is held in the surface from its press to its release, and a repeat is never a new press, on
// either route; the window losing the keyboard releases them all. The pointer's place and
// buttons go to the surface at every event, also without a button held. Lives as a child of
// the window and only looks at the events of its widgets.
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

    // A release not marked as auto-repeat, held back for a moment: X11 repeats a held key as a
    // release and a press with the same time, and the toolkit marks the two as auto-repeat only
    // when the press has already come in while it handles the release. Now and then, under load
    // often, the pair arrives unmarked; the press then carries the time of the release.
    struct Loslassen {
        int Taste = 0;
        std::uint32_t Code = 0;
        std::uint64_t Zeit = 0;
        std::string Name;
    };
    std::optional<Loslassen> ausstehend;
    QTimer* frist;

    bool zeiger(QMouseEvent* e);
    void zeigerStand(float x, float y, bool innen, Qt::MouseButtons knoepfe);
    bool rad(QWheelEvent* e);
    bool flaechenTaste(QEvent* e);
    void druck(const QKeyEvent& e, const QObject* ziel);
    void loslassen(const QKeyEvent& e);
    // The held-back release, now that it counts.
    void freigeben();
    bool nichtsHatDenFokus() const;
    bool imFenster(const QObject* objekt) const;
    void klick(QObject* objekt);
};

}  // namespace zeichenpult::intern
