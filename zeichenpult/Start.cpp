// Process start-up of the board: content scale, application, window, worker, event loop.

#include <QApplication>
#include <cerrno>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <zeichenpult/Anzeige.h>
#include <zeichenpult/Hauptfenster.h>
#include <zeichenpult/Zeichenpult.h>

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace zeichenpult {

namespace {

// Boards are never freed: the worker may still use one while the process ends. Keeping them
// here leaves them reachable to the end.
std::vector<Zeichenpult*>& bretter() {
    static auto* liste = new std::vector<Zeichenpult*>();
    return *liste;
}

// A closed standard stream would be taken over by the next file the process opens, the toolkit's
// display connection above all: the console would then read the toolkit's bytes or write its
// prompts into them. Holding those descriptors with the null device keeps them apart.
void besetzeGeschlosseneStandardstroeme() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open returns the lowest free descriptor, which is this one.
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
#endif
}

}  // namespace

Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f) {
    besetzeGeschlosseneStandardstroeme();
    // The toolkit reads its content scale when the application is created.
    Anzeige::SetzeSkalierung();

    // The application keeps references to these for its whole life.
    static int argc = 1;
    static char name[] = "zeichenpult";
    static char* argv[] = {name, nullptr};
    QApplication anwendung(argc, argv);

    Zeichenpult* pult = NewZeichenpultOhneFenster().release();
    bretter().push_back(pult);

    {
        Hauptfenster fenster(*pult);
        // The dialog may write its menu before the window is visible.
        std::thread([f = std::move(f), pult] {
            if (f) f(*pult);
        }).detach();
        fenster.show();
        QApplication::exec();
        // Leaving this scope destroys the widgets; raster and zoom field detach from the
        // surface, so the worker's later refresh requests are dropped.
    }
    return pult;
}

}  // namespace zeichenpult
