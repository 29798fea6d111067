// Process start-up of the board: content scale, application, window, worker, event loop.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "flaeche/Gastausnahme.h"
#include "flaeche/Kundencode.h"
#include "flaeche/Zeichenpult.h"
#include "plattform/Anzeige.h"
#include "qt/Bildabschluss.h"
#include "qt/Hauptfenster.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#ifndef _WIN32
#include <fcntl.h>
#else
#include <windows.h>
#endif

namespace zeichenpult::intern {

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

// An exception that escapes the caller's code (the function beside the window, a receiver, a
// key listener) would end the process through std::terminate, or pass through the toolkit's
// event delivery, which is not made for it. It is caught where the code was called instead: one
// line on standard error says where it came from and what it says, the window closes, and the
// process ends with status 1. Only the first one is reported; the others come while the window
// closes.
std::atomic<bool> ausnahmeGemeldet{false};

std::string ohneSteuerzeichen(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// The length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t utf8Laenge(const std::string& text, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char min = 0x80, max = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) min = 0xA0;
        if (c == 0xED) max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) min = 0x90;
        if (c == 0xF4) max = 0x8F;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char f = b(i + k);
        if (f < (k == 1 ? min : 0x80) || f > (k == 1 ? max : 0xBF)) return 0;
    }
    return n;
}

// A text of the user's code as it may stand in the report's one line: no control characters, a
// '?' for every byte that is not valid UTF-8, and at most about a thousand bytes.
std::string zeilentauglich(const char* roh) {
    if (roh == nullptr) return "(kein Text)";
    constexpr std::size_t hoechstens = 1000;
    std::size_t laenge = 0;
    while (laenge < hoechstens + 4 && roh[laenge] != '\0') ++laenge;
    const std::string text(roh, laenge);
    std::string gut;
    std::size_t i = 0;
    while (i < text.size() && gut.size() < hoechstens) {
        const std::size_t n = utf8Laenge(text, i);
        if (n == 0) {
            gut += '?';
            ++i;
        } else {
            gut.append(text, i, n);
            i += n;
        }
    }
    if (i < text.size() || roh[text.size()] != '\0') gut += " …";
    return ohneSteuerzeichen(std::move(gut));
}

#if __has_include(<cxxabi.h>)
std::string typName(const char* name) {
    int status = 0;
    char* lesbar = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && lesbar != nullptr ? lesbar : name;
    std::free(lesbar);
    return text;
}
#endif

// What the exception says: its type and what(), or its type alone when it is no std::exception.
std::string beschreibung(const std::exception_ptr& ausnahme) {
    try {
        std::rethrow_exception(ausnahme);
    } catch (const Gastausnahme& e) {
        // Thrown in the user's code, on the user's side of the C interface, which told what
        // it is; said as an exception of the board's side is.
        const Gastausnahme::Angaben& a = e.Beschrieben();
        const char* typ = a.Typ ? a.Typ->c_str() : nullptr;
        if (a.IstStandard) {
            const std::string text = zeilentauglich(a.Text ? a.Text->c_str() : nullptr);
            return typ != nullptr ? zeilentauglich(typ) + ": " + text : text;
        }
        return typ != nullptr ? "vom Typ " + zeilentauglich(typ) : "unbekannter Art";
    } catch (const std::exception& e) {
#if __has_include(<cxxabi.h>)
        return zeilentauglich(typName(typeid(e).name()).c_str()) + ": " + zeilentauglich(e.what());
#else
        return zeilentauglich(e.what());
#endif
    } catch (...) {
#if __has_include(<cxxabi.h>)
        if (const std::type_info* typ = abi::__cxa_current_exception_type())
            return "vom Typ " + zeilentauglich(typName(typ->name()).c_str());
#endif
        return "unbekannter Art";
    }
}

// Reports the exception once; true for the first.
bool ausnahmeMelden(const std::string& herkunft, const std::exception_ptr& ausnahme) {
    if (ausnahmeGemeldet.exchange(true)) return false;
    const std::string zeile = "Zeichenpult: Ausnahme " + zeilentauglich(herkunft.c_str()) + ", " +
                              beschreibung(ausnahme) +
                              ". Das Fenster schließt, das Programm endet mit Status 1.";
    std::fprintf(stderr, "%s\n", zeile.c_str());
    return true;
}

// std::exit from the function beside the window or from a receiver or listener while the window
// is open would destroy the process's static objects, the toolkit's among them, while the
// window's thread still paints with them and the worker may still draw and ask for refreshes.
// The first thing exit does is destroy the calling thread's thread_local objects; this one then
// registers a handler that exit runs before any other, which flushes the C streams and ends the
// process at once with the status given.
std::atomic<bool> fensterOffen{false};

#ifdef __GLIBC__
void sofortEnden(int status, void*) {
    std::fflush(nullptr);
    std::_Exit(status);
}

class Endwache {
public:
    bool Aktiv = false;
    ~Endwache() {
        if (Aktiv && fensterOffen.load()) ::on_exit(sofortEnden, nullptr);
    }
};
thread_local Endwache endwache;
#elif defined(_WIN32)
// Windows runs no handler that learns the status; the programs on the board are linked with
// exit wrapped (zeichenpult/CMakeLists.txt), and the wrapper below asks this.
thread_local bool bewacht = false;
#endif

// Whether the calling thread now runs code of the user's that may call std::exit.
void bewachen(bool an) {
#ifdef __GLIBC__
    endwache.Aktiv = an;
#elif defined(_WIN32)
    bewacht = an;
#else
    static_cast<void>(an);
#endif
}

// Ends the process with status 1 once an exception has been reported. Made before the
// application, it goes after it, so that the application ends as it always does first.
class EndeNachAusnahme {
public:
    EndeNachAusnahme() = default;
    EndeNachAusnahme(const EndeNachAusnahme&) = delete;
    EndeNachAusnahme& operator=(const EndeNachAusnahme&) = delete;
    ~EndeNachAusnahme() {
        if (ausnahmeGemeldet.load()) std::exit(EXIT_FAILURE);
    }
};

// A receiver or listener threw, on the window's thread.
void ausDemKundencode(const std::string& herkunft, std::exception_ptr ausnahme) {
    ausnahmeMelden(herkunft, ausnahme);
    QCoreApplication::exit(EXIT_FAILURE);
}

// The application. Receivers and listeners are caught where the board calls them; this catches
// what else the window's thread throws (a shape of the user's own, say) before it reaches the
// event loop.
class Anwendung : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (...) {
            ausnahmeMelden("im Thread des Fensters", std::current_exception());
            QCoreApplication::exit(EXIT_FAILURE);
            return true;
        }
    }
};

// Runs the function beside the window; what it throws closes the window.
void nebenDemFenster(const std::function<void(Zeichenpult&)>& f, Zeichenpult& pult) {
    try {
        f(pult);
    } catch (...) {
        if (ausnahmeMelden("aus der Funktion neben dem Fenster (NewZeichenpult)",
                           std::current_exception()) &&
            pult.ImFenster([] { QCoreApplication::exit(EXIT_FAILURE); })) {
            // The process ends now, on the window's thread. A worker that ended its thread
            // meanwhile would tear down its thread's state while the process's end tears down
            // the libraries' (on Windows, inside a DLL, that crashed the process now and then):
            // it waits for the end instead.
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
}

// Device pixels per toolkit unit on the toolkit's first screen, where the window opens; none
// without a screen.
std::optional<double> verhaeltnis() {
    const QScreen* schirm = QGuiApplication::primaryScreen();
    if (schirm == nullptr) return std::nullopt;
    return schirm->devicePixelRatio();
}

Anzeige::Nachpruefung nachpruefung(double v) {
    return Anzeige::Nachpruefen(v, Anzeige::Plattformeinheit(),
                                Anzeige::Prozessumgebung(Anzeige::Einstellung));
}

// The setting written before the toolkit started follows the toolkit's rules as far as they
// are known; what the toolkit actually took is checked before any window exists. Where the
// window would miss its size in device pixels, the toolkit starts once more with the setting
// that cancels the scale it took; where none can, the program ends with one line and status 1.
void nachpruefen(std::unique_ptr<QApplication>& anwendung, int& argc, char** argv) {
    std::optional<double> v = verhaeltnis();
    if (!v) return;
    Anzeige::Nachpruefung n = nachpruefung(*v);
    if (n.Passt) return;
    if (n.Text) {
        anwendung.reset();
        qputenv(Anzeige::Einstellung, QByteArray::fromStdString(*n.Text));
        anwendung = std::make_unique<Anwendung>(argc, argv);
        v = verhaeltnis();
        if (!v) return;
        const double vorher = n.Skala;
        n = nachpruefung(*v);
        if (n.Passt) return;
        n.Skala = vorher;
    }
    std::fprintf(stderr, "%s\n",
                 Anzeige::NachpruefungsMeldung(n.Skala, &Anzeige::Prozessumgebung).c_str());
    std::exit(EXIT_FAILURE);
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

#ifdef _WIN32
// Whether std::exit must end the process at once: called from the user's code while the window
// is open.
bool sofortBeenden() { return bewacht && fensterOffen.load(); }
#endif

Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f) {
    return NewZeichenpult(std::move(f), {});
}

Zeichenpult* NewZeichenpult(std::function<void(Zeichenpult&)> f,
                            const std::function<void(Zeichenpult&)>& angelegt) {
    besetzeGeschlosseneStandardstroeme();
    // The toolkit reads its content scale when the application is created; without a display
    // it would abort there with a message about reinstalling, and at a scale nothing can cancel
    // it would run on without a window.
    const Anzeige::Ergebnis skalierung = Anzeige::SetzeSkalierung(
        plattformVorhanden,
        [](const std::string& zeile) { std::fprintf(stderr, "%s\n", zeile.c_str()); });
    if (skalierung == Anzeige::Ergebnis::KeineAnzeige) {
        std::fprintf(stderr, "%s\n", Anzeige::OhneAnzeigeMeldung(programmName()).c_str());
        std::exit(EXIT_FAILURE);
    }
    if (skalierung == Anzeige::Ergebnis::Unerreichbar) std::exit(EXIT_FAILURE);

    // The application keeps references to these for its whole life.
    static int argc = 1;
    static char name[] = "zeichenpult";
    static char* argv[] = {name, nullptr};
    Kundencode::SetzeBehandlung(&ausDemKundencode);
    const EndeNachAusnahme ende;
    std::unique_ptr<QApplication> anwendung;
    if (behalteneAnwendung() == nullptr) {
        anwendung = std::make_unique<Anwendung>(argc, argv);
        nachpruefen(anwendung, argc, argv);
    }
    // Under X11 the toolkit merges pointer moves that queued up into the last one, and a quick
    // drag would arrive as one move: its start would be fixed where the pointer already is. The
    // platform sets its own default while the application is made, so this comes after.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

    Zeichenpult* pult = NewZeichenpultOhneFenster().release();
    bretter().push_back(pult);
    if (angelegt) angelegt(*pult);

    {
        Hauptfenster fenster(*pult);
        // The dialog may write its menu before the window is visible.
        fensterOffen.store(true);
        std::thread([f = std::move(f), pult] {
            bewachen(true);
            if (f) nebenDemFenster(f, *pult);
            bewachen(false);
        }).detach();
        fenster.show();
        // Receivers and listeners run on this thread, inside the event loop.
        bewachen(true);
        try {
            QApplication::exec();
        } catch (...) {
            // Whatever passed the application by another way than an event.
            ausnahmeMelden("im Thread des Fensters", std::current_exception());
        }
        // Left another way than by a close (an exception), the loop leaves the window shown.
        Bildabschluss::Abwarten(fenster);
        bewachen(false);
        fensterOffen.store(false);
        // Leaving this scope destroys the widgets; raster and zoom field detach from the
        // surface, so the worker's later refresh requests are dropped.
    }
    if (anwendung && QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        behalteneAnwendung() = anwendung.release();
    return pult;
}

}  // namespace zeichenpult::intern

#ifdef _WIN32
// exit as the board's programs call it on Windows: from the user's code while the window is
// open, the streams are flushed and every thread ends at once with the status, before any
// clean-up destroys what the window's thread still paints with; otherwise the library's exit.
namespace zeichenpult::intern {
bool sofortBeenden();
}
extern "C" [[noreturn]] void __real_exit(int status);
extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (zeichenpult::intern::sofortBeenden()) {
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    }
    __real_exit(status);
}
#endif
