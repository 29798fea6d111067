#include "qt/Eingabesteuerung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "flaeche/Brettzugang.h"
#include "qt/Rasteranzeige.h"

namespace zeichenpult::intern {

namespace {

Geste::Knopf knopf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return Geste::Knopf::Primaer;
        case Qt::RightButton:
            return Geste::Knopf::Sekundaer;
        case Qt::MiddleButton:
            return Geste::Knopf::Mitte;
        default:
            return Geste::Knopf::Anderer;
    }
}

Geste::Knoepfe knoepfe(Qt::MouseButtons b) {
    Geste::Knoepfe k = 0;
    for (const Qt::MouseButton einer : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (b & einer) k |= Geste::Bit(knopf(einer));
    return k;
}

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// The picture is filled in device pixels, while positions arrive in the toolkit's units, whose
// ratio to device pixels need not be whole. A position in the window therefore goes to the
// surface as the device pixel under it, counted from the widget's first device pixel, and the
// surface maps it to a cell exactly as the picture maps that pixel: a tap hits the cell it shows.
std::pair<float, float> geraetepixel(const QWidget& w, QPointF imFenster) {
    const double v = Rasteranzeige::Verhaeltnis(w);
    const QPointF versatz = w.mapTo(w.window(), QPointF(0, 0));
    const auto achse = [v](double position, double anfang) {
        const double d = Rasteranzeige::Geraetepixel(position, v) - std::round(anfang * v);
        constexpr double grenze = std::numeric_limits<float>::max();
        return static_cast<float>(std::isnan(d) ? d : std::clamp(d, -grenze, grenze));
    };
    return {achse(imFenster.x(), versatz.x()), achse(imFenster.y(), versatz.y())};
}

}  // namespace

Eingabesteuerung::Eingabesteuerung(Malflaeche& mal, QWidget& fenster, QWidget& flaeche)
    : QObject(&fenster), mal(mal), fenster(fenster), flaeche(flaeche) {
    // A click gives the surface the focus; Tab does not move it there.
    flaeche.setFocusPolicy(Qt::ClickFocus);
    // Watches the whole application, since a press on a disabled button stops there and never
    // reaches the window; only events for this window's widgets are looked at.
    if (QCoreApplication* anwendung = QCoreApplication::instance())
        anwendung->installEventFilter(this);
    // The window keeps the focus itself while none of its children has it; otherwise the toolkit
    // hands it to the first child that Tab can reach (the zoom field) whenever the window is
    // activated, and the window's key route would never run.
    fenster.setFocus(Qt::OtherFocusReason);
}

QString Eingabesteuerung::Tastenname(int taste) {
    if (taste == 0 || taste == Qt::Key_unknown) return {};
    return QKeySequence(taste).toString();
}

bool Eingabesteuerung::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == &flaeche) {
        switch (ereignis->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return zeiger(static_cast<QMouseEvent*>(ereignis));
            case QEvent::Wheel:
                return rad(static_cast<QWheelEvent*>(ereignis));
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                return flaechenTaste(ereignis);
            default:
                return false;
        }
    }
    if (objekt == &fenster && ereignis->type() == QEvent::KeyPress)
        fensterTaste(static_cast<QKeyEvent*>(ereignis));
    if (ereignis->type() == QEvent::MouseButtonPress ||
        ereignis->type() == QEvent::MouseButtonDblClick)
        klick(objekt);
    return false;
}

void Eingabesteuerung::klick(QObject* objekt) {
    if (!objekt->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(objekt);
    if (w->window() != &fenster) return;
    // The toolkit gives the focus to the first widget from the one clicked up to the window
    // that takes it by click; when there is none, the focus leaves the children.
    for (; w != nullptr && w != &fenster; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return;
    }
    fenster.setFocus(Qt::MouseFocusReason);
}

bool Eingabesteuerung::zeiger(QMouseEvent* e) {
    // The toolkit hands the widget its position rounded to whole units, while the platform's
    // may have fractions (Wayland's always can); the window's position of the event is the
    // platform's own.
    const QPointF imFenster = e->scenePosition();
    const QPointF p = imFenster - flaeche.mapTo(flaeche.window(), QPointF(0, 0));
    const auto [x, y] = geraetepixel(flaeche, imFenster);
    const bool innen =
        p.x() >= 0 && p.y() >= 0 && p.x() < flaeche.width() && p.y() < flaeche.height();
    std::vector<Geste::Ereignis> aus;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (innen) flaeche.setFocus(Qt::MouseFocusReason);
            // Only the button just pressed is held: a gesture still open lost its release.
            if (geste.Aktiv() && (e->buttons() & ~e->button()) == Qt::NoButton)
                aus = geste.Abbrechen();
            Geste::Zustellen(mal, aus);
            aus = geste.Druecken(knopf(e->button()), x, y, innen);
            break;
        case QEvent::MouseMove:
            aus = geste.Bewegen(x, y, knoepfe(e->buttons()));
            break;
        case QEvent::MouseButtonRelease:
            if (innen) flaeche.setFocus(Qt::MouseFocusReason);
            aus = geste.Loslassen(knopf(e->button()), x, y, innen);
            break;
        default:
            break;
    }
    Geste::Zustellen(mal, aus);
    // Handled here; the event must not travel on to the window, where a press would drop the
    // focus.
    e->accept();
    return true;
}

bool Eingabesteuerung::rad(QWheelEvent* e) {
    const QPoint winkel = e->angleDelta();
    const QPoint pixel = e->pixelDelta();
    const int rasten = radzaehler.Drehen(Radzaehler::Drehung(
        {winkel.x(), winkel.y(), pixel.x(), pixel.y(), e->modifiers().testFlag(Qt::AltModifier)}));
    const auto schritt = static_cast<float>(rasten > 0 ? Radzaehler::Raste : -Radzaehler::Raste);
    for (int i = 0; i < std::abs(rasten); ++i) mal.Scrollen(Brettzugang::Schluessel(), 0, schritt);
    e->accept();
    return true;
}

bool Eingabesteuerung::flaechenTaste(QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(ereignis);
            // Tab and Shift+Tab move the focus, as everywhere else in the window.
            if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
            const QString name = Tastenname(e->key());
            const bool wiederholt = wiederholung(*e);
            letztesLoslassen.reset();
            if (!name.isEmpty()) mal.GetippteTaste(Brettzugang::Schluessel(), utf8(name));
            for (const char32_t z : e->text().toStdU32String())
                mal.GetipptesZeichen(Brettzugang::Schluessel(), z);
            if (!wiederholt && !name.isEmpty())
                mal.TasteRunter(Brettzugang::Schluessel(), utf8(name));
            e->accept();
            return true;
        }
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(ereignis);
            if (e->isAutoRepeat()) return true;
            letztesLoslassen = Loslassen{e->key(), e->nativeScanCode(), e->timestamp()};
            const QString name = Tastenname(e->key());
            if (!name.isEmpty()) mal.TasteHoch(Brettzugang::Schluessel(), utf8(name));
            return true;
        }
        case QEvent::FocusIn:
            letztesLoslassen.reset();
            mal.FokusErhalten(Brettzugang::Schluessel());
            return false;
        case QEvent::FocusOut:
            letztesLoslassen.reset();
            mal.FokusVerloren(Brettzugang::Schluessel());
            return false;
        default:
            return false;
    }
}

bool Eingabesteuerung::wiederholung(const QKeyEvent& e) const {
    if (e.isAutoRepeat()) return true;
    // X11 repeats a held key as a release and a press with the same time. The toolkit marks the
    // two as auto-repeat only when the press has already come in while it handles the release,
    // so now and then, under load often, the pair arrives unmarked: the press then carries the
    // time of the release just before it. A time of 0 is none, as in events made by a program.
    return letztesLoslassen && e.timestamp() != 0 && e.timestamp() == letztesLoslassen->Zeit &&
           e.key() == letztesLoslassen->Taste && e.nativeScanCode() == letztesLoslassen->Code;
}

bool Eingabesteuerung::nichtsHatDenFokus() const {
    const QWidget* f = QApplication::focusWidget();
    return f == nullptr || f == &fenster || !fenster.isAncestorOf(f);
}

void Eingabesteuerung::fensterTaste(QKeyEvent* e) {
    // A key that a focused child left unhandled travels on to the window; it is not for the
    // window's route.
    if (!nichtsHatDenFokus()) return;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    const QString name = Tastenname(e->key());
    if (!name.isEmpty()) mal.taste(Brettzugang::Schluessel(), utf8(name));
}

}  // namespace zeichenpult::intern
