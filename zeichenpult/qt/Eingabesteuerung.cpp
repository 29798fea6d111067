#include "qt/Eingabesteuerung.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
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

// How long a release not marked as auto-repeat waits for the press of X11's repeat pair. The
// server sends the two at once; a real release counts this much later.
constexpr int wartezeitLoslassen = 30;

Maustaste maustaste(Qt::MouseButton b) {
    if (b == Qt::RightButton) return Maustaste::Rechts;
    if (b == Qt::MiddleButton) return Maustaste::Mitte;
    return Maustaste::Links;
}

}  // namespace

Eingabesteuerung::Eingabesteuerung(Malflaeche& mal, QWidget& fenster, QWidget& flaeche)
    : QObject(&fenster), mal(mal), fenster(fenster), flaeche(flaeche), frist(new QTimer(this)) {
    // A click gives the surface the focus; Tab does not move it there.
    flaeche.setFocusPolicy(Qt::ClickFocus);
    // The pointer's place also without a button held.
    flaeche.setMouseTracking(true);
    frist->setSingleShot(true);
    frist->setInterval(wartezeitLoslassen);
    connect(frist, &QTimer::timeout, this, [this] { freigeben(); });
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

bool Eingabesteuerung::imFenster(const QObject* objekt) const {
    return objekt->isWidgetType() && static_cast<const QWidget*>(objekt)->window() == &fenster;
}

bool Eingabesteuerung::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type typ = ereignis->type();
    // Keys are held whichever widget of the window gets them; a key that travels on from a
    // child to the window is seen again and changes nothing then.
    if ((typ == QEvent::KeyPress || typ == QEvent::KeyRelease) && imFenster(objekt)) {
        const auto& e = *static_cast<QKeyEvent*>(ereignis);
        if (typ == QEvent::KeyPress)
            druck(e, objekt);
        else
            loslassen(e);
    }
    // Another window has the keyboard now: its releases never come here.
    if (objekt == &fenster && typ == QEvent::WindowDeactivate) {
        freigeben();
        mal.AlleTastenLos(Brettzugang::Schluessel());
    }
    if (objekt == &flaeche) {
        switch (typ) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return zeiger(static_cast<QMouseEvent*>(ereignis));
            case QEvent::Enter: {
                const auto* e = static_cast<QEnterEvent*>(ereignis);
                const auto [x, y] = geraetepixel(flaeche, e->scenePosition());
                zeigerStand(x, y, true, QGuiApplication::mouseButtons());
                return false;
            }
            case QEvent::Leave:
                if (QGuiApplication::mouseButtons() == Qt::NoButton)
                    mal.ZeigerFort(Brettzugang::Schluessel());
                return false;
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
    if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick) klick(objekt);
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
    zeigerStand(x, y, innen, e->buttons());
    std::vector<Geste::Ereignis> aus;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (innen) flaeche.setFocus(Qt::MouseFocusReason);
            if (innen && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton ||
                          e->button() == Qt::MiddleButton))
                mal.Druecken(Brettzugang::Schluessel(), x, y, maustaste(e->button()));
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

void Eingabesteuerung::zeigerStand(float x, float y, bool innen, Qt::MouseButtons knoepfe) {
    mal.Zeigen(Brettzugang::Schluessel(), x, y, innen, knoepfe.testFlag(Qt::LeftButton),
               knoepfe.testFlag(Qt::RightButton), knoepfe.testFlag(Qt::MiddleButton));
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
            if (!name.isEmpty()) mal.GetippteTaste(Brettzugang::Schluessel(), utf8(name));
            for (const char32_t z : e->text().toStdU32String())
                mal.GetipptesZeichen(Brettzugang::Schluessel(), z);
            e->accept();
            return true;
        }
        case QEvent::KeyRelease:
            return true;
        case QEvent::FocusIn:
            mal.FokusErhalten(Brettzugang::Schluessel());
            return false;
        case QEvent::FocusOut:
            mal.FokusVerloren(Brettzugang::Schluessel());
            return false;
        default:
            return false;
    }
}

void Eingabesteuerung::druck(const QKeyEvent& e, const QObject* ziel) {
    const QString name = Tastenname(e.key());
    if (name.isEmpty()) return;
    if (ausstehend) {
        // The press of X11's repeat pair: the key was held all along.
        if (e.timestamp() != 0 && e.timestamp() == ausstehend->Zeit &&
            e.key() == ausstehend->Taste && e.nativeScanCode() == ausstehend->Code) {
            ausstehend.reset();
            frist->stop();
            return;
        }
        freigeben();
    }
    // A repeat is never a press. Nor does it hold a key that is not held: the toolkit's own
    // repeat (on Wayland) may come after the key's release.
    if (e.isAutoRepeat()) return;
    const bool tab = e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab;
    // The focused board hears its keys; while nothing has the focus the window's route hears
    // them but shortcuts. A focused zoom field keeps its keys for itself.
    bool mitteilen = false;
    if (ziel == &flaeche)
        mitteilen = !tab;
    else if (ziel == &fenster && nichtsHatDenFokus())
        mitteilen =
            !tab && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    mal.TasteDruck(Brettzugang::Schluessel(), utf8(name), mitteilen);
}

void Eingabesteuerung::loslassen(const QKeyEvent& e) {
    if (e.isAutoRepeat()) return;
    const QString name = Tastenname(e.key());
    if (name.isEmpty()) return;
    if (ausstehend) {
        // The same release, seen again on its way from a child to the window.
        if (ausstehend->Taste == e.key() && ausstehend->Zeit == e.timestamp()) return;
        freigeben();
    }
    // A time of 0 is none, as in events made by a program: no pair to wait for.
    if (e.timestamp() == 0) {
        mal.TasteLos(Brettzugang::Schluessel(), utf8(name));
        return;
    }
    ausstehend = Loslassen{e.key(), e.nativeScanCode(), e.timestamp(), utf8(name)};
    frist->start();
}

void Eingabesteuerung::freigeben() {
    frist->stop();
    if (!ausstehend) return;
    const std::string name = std::move(ausstehend->Name);
    ausstehend.reset();
    mal.TasteLos(Brettzugang::Schluessel(), name);
}

bool Eingabesteuerung::nichtsHatDenFokus() const {
    const QWidget* f = QApplication::focusWidget();
    return f == nullptr || f == &fenster || !fenster.isAncestorOf(f);
}

}  // namespace zeichenpult::intern
