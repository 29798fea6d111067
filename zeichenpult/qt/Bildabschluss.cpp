#include "qt/Bildabschluss.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zeichenpult::intern {

void Bildabschluss::Abwarten(QWidget& fenster) {
    QWindow* fensterHandle = fenster.windowHandle();
    if (fensterHandle == nullptr || !fenster.isVisible() || !AufWayland()) return;
    // No new frame from here on: nothing paints, and nothing asks the compositor for a frame.
    fenster.setUpdatesEnabled(false);
    Bildabschluss wache(fensterHandle, !fensterHandle->isExposed());
    fenster.installEventFilter(&wache);
    fensterHandle->installEventFilter(&wache);
    // Wakes the last wait at the deadline. A compositor that does not show the window may never
    // answer; the window then goes after the deadline.
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    wecker.start(FristMs);
    // The plugin delivers an update request while it waits for a frame only once the frame is
    // answered, and then the callback is gone; with no frame outstanding it delivers it at once.
    // The frame thread posts that delivery while it still holds the window's frame lock, and the
    // window must not go before it has let go: the second request takes the lock first.
    for (int runde = 0; runde < 2; ++runde) {
        wache.beantwortet = false;
        fensterHandle->requestUpdate();
        // Not a nested event loop: one that the application has already been told to leave
        // (QCoreApplication::exit) would return at once.
        while (!wache.beantwortet && wecker.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool Bildabschluss::AufWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

bool Bildabschluss::eventFilter(QObject* ziel, QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::UpdateRequest:
            if (ziel == fensterHandle) beantwortet = true;
            // Held back: it would paint, and a paint asks for a new frame.
            return true;
        case QEvent::Expose:
            // A frame that came late has made the plugin take the window for hidden; the answer
            // shows it again, and the update request stays with the plugin then.
            if (ziel == fensterHandle && static_cast<QWindow*>(ziel)->isExposed()) {
                if (!verdeckt) return true;
                beantwortet = true;
            } else if (ziel == fensterHandle) {
                verdeckt = true;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace zeichenpult::intern
