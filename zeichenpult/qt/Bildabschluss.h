#pragma once

#include <QObject>

class QEvent;
class QWidget;
class QWindow;

namespace zeichenpult::intern {

// The last frame of a window that goes, on Wayland. Qt 6.4's Wayland plugin finishes a frame
// callback on its frame thread and destroys it there without the lock under which the window's
// teardown on the GUI thread destroys the same callback; when both meet, the callback is
// released twice and the client library aborts (wl_proxy_unref). Before the window goes, this
// stops its painting and waits until the compositor has answered the frame it waits for, so
// that no callback is left for the two threads to meet on.
class Bildabschluss : public QObject {
public:
    // Returns at once off Wayland and for a hidden window; else once the window's frames are
    // answered, or after FristMs, whichever comes first. Runs the GUI thread's events meanwhile.
    static void Abwarten(QWidget& fenster);

    static constexpr int FristMs = 2000;

    // Whether the application runs on Wayland, where a window's end needs this.
    static bool AufWayland();

private:
    explicit Bildabschluss(QWindow* fensterHandle, bool verdeckt)
        : fensterHandle(fensterHandle), verdeckt(verdeckt) {}
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

    QWindow* fensterHandle;
    // Whether the plugin has reported the window hidden since before the wait.
    bool verdeckt;
    bool beantwortet = false;
};

}  // namespace zeichenpult::intern
