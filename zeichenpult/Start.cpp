// Process start-up of the board: content scale, application, window, worker, event loop.

#include <zeichenpult/Anzeige.h>
#include <zeichenpult/Hauptfenster.h>
#include <zeichenpult/Zeichenpult.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// On Wayland the application is kept, with its connection to the compositor, until the process
// ends, as the boards are; the end of the process closes the connection. Taking it down can
// deadlock in Qt 6.4: the toolkit stops its two reader threads one after the other, and when
// the first stops before it has made the read that the main thread prepared for it, the second
// waits in wl_display_read_events for that read for ever, and the main thread for the second.
// A further NewZeichenpult uses the kept application.
QApplication*& behalteneAnwendung() {
    static QApplication* anwendung = nullptr;
    return anwendung;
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

// Whether the toolkit has a platform plugin with that key. The plugins' metadata is read
// without loading them, from the folders the toolkit searches.
bool plattformVorhanden(const std::string& name) {
    static const QStringList schluessel = [] {
        QStringList ordner = QCoreApplication::libraryPaths();
        for (QString& pfad : ordner) pfad += QStringLiteral("/platforms");
        const QString eigener = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        if (!eigener.isEmpty()) ordner.prepend(eigener);
        QStringList gefunden;
        for (const QString& pfad : std::as_const(ordner)) {
            for (const QFileInfo& datei : QDir(pfad).entryInfoList(QDir::Files)) {
                const QJsonObject daten = QPluginLoader(datei.absoluteFilePath()).metaData();
                if (!daten.value(QStringLiteral("IID"))
                         .toString()
                         .contains(QStringLiteral("QPlatformIntegrationFactoryInterface")))
                    continue;
                const QJsonArray keys = daten.value(QStringLiteral("MetaData"))
                                            .toObject()
                                            .value(QStringLiteral("Keys"))
                                            .toArray();
                for (const QJsonValue& key : keys) gefunden << key.toString().toLower();
            }
        }
        return gefunden;
    }();
    return schluessel.contains(QString::fromStdString(name));
}

// The program as it was started, for the hint how to start it without a screen.
std::string programmName() {
#ifdef __GLIBC__
    return program_invocation_name;
#else
    return "zeichenpult";
#endif
}

}  // namespace

Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f) {
    besetzeGeschlosseneStandardstroeme();
    // The toolkit reads its content scale when the application is created; without a display
    // it would abort there with a message about reinstalling.
    if (Anzeige::SetzeSkalierung(plattformVorhanden) == Anzeige::Ergebnis::KeineAnzeige) {
        std::fprintf(stderr, "%s\n", Anzeige::OhneAnzeigeMeldung(programmName()).c_str());
        std::exit(EXIT_FAILURE);
    }

    // The application keeps references to these for its whole life.
    static int argc = 1;
    static char name[] = "zeichenpult";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> anwendung;
    if (behalteneAnwendung() == nullptr) anwendung = std::make_unique<QApplication>(argc, argv);
    // Under X11 the toolkit merges pointer moves that queued up into the last one, and a quick
    // drag would arrive as one move: its start would be fixed where the pointer already is. The
    // platform sets its own default while the application is made, so this comes after.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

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
    if (anwendung && QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        behalteneAnwendung() = anwendung.release();
    return pult;
}

}  // namespace zeichenpult
