// Start-up as the program runs it: each test owns the process's one application, created and
// ended by NewZeichenpult.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Testzugang.h"
#include "fenster/Rasterbild.h"
#include "flaeche/Zeichenpult.h"
#include "qt/Hauptfenster.h"

using namespace zeichenpult::intern;

namespace {

std::atomic<bool> arbeiterLaeuft{false};
std::atomic<int> fensterGezeigt{0};
std::atomic<bool> vorDemArbeiterGezeigt{false};

// Watches the board window being shown. By then the worker must have been started; it runs
// freely, so it is given a moment to report.
class Zeigewaechter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* e) override {
        auto* widget = qobject_cast<QWidget*>(objekt);
        if (e->type() == QEvent::Show && widget && widget->isWindow()) {
            const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!arbeiterLaeuft.load() && std::chrono::steady_clock::now() < bis)
                std::this_thread::yield();
            if (!arbeiterLaeuft.load()) vorDemArbeiterGezeigt = true;
            ++fensterGezeigt;
        }
        return false;
    }
};

// Runs as every application is created, before start-up goes on.
void beobachteAnwendung() { qApp->installEventFilter(new Zeigewaechter(qApp)); }
Q_COREAPP_STARTUP_FUNCTION(beobachteAnwendung)

// Closes the window the way a user does, from the GUI thread.
void schliesseSpaeter() {
    QMetaObject::invokeMethod(
        qApp, [] { QApplication::closeAllWindows(); }, Qt::QueuedConnection);
}

struct Beobachtung {
    bool sichtbar = false;
    QString titel;
    QSize groesse;
    QString uhr;
    bool kreisGemalt = false;
};

}  // namespace

TEST(Start, FensterUndArbeiterBisZumSchliessen) {
    Zeichenpult* imArbeiter = nullptr;
    std::thread::id arbeiterFaden;
    Beobachtung b;
    Zeichenpult* pult = NewZeichenpult([&](Zeichenpult& p) {
        arbeiterLaeuft = true;
        imArbeiter = &p;
        arbeiterFaden = std::this_thread::get_id();
        p.NeuerKreis(100, 100, 50);
        // Looks at the window on the GUI thread, once the circle's refresh has been painted.
        QMetaObject::invokeMethod(
            qApp,
            [&b, &p] {
                auto* fenster = static_cast<Hauptfenster*>(p.Fenster.load());
                b.sichtbar = fenster->isVisible();
                b.titel = fenster->windowTitle();
                b.groesse = fenster->size();
                b.uhr = p.LabelTime.load()->text();
                const QImage bild = fenster->Raster()->grab().toImage();
                b.kreisGemalt = bild.pixel(150, 100) == Rasterbild::Schwarz;
                QApplication::closeAllWindows();
            },
            Qt::QueuedConnection);
    });
    ASSERT_NE(pult, nullptr);
    EXPECT_EQ(pult, imArbeiter);
    EXPECT_NE(arbeiterFaden, std::this_thread::get_id());
    EXPECT_EQ(fensterGezeigt.load(), 1);
    EXPECT_FALSE(vorDemArbeiterGezeigt.load()) << "the window was shown before the worker ran";
    EXPECT_TRUE(b.sichtbar);
    EXPECT_EQ(b.titel, "Zeichenpult");
    EXPECT_EQ(b.groesse, QSize(408, 549));
    EXPECT_EQ(b.uhr, "0000");
    EXPECT_TRUE(b.kreisGemalt);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    // The board outlives the window; its widgets are gone and requests to them are dropped.
    EXPECT_EQ(pult->Fenster.load(), nullptr);
    EXPECT_EQ(pult->LabelTime.load(), nullptr);
    EXPECT_EQ(pult->Mal->Objekte().size(), 1u);
    pult->NeuerPunkt(5, 5);
    pult->Mal->Scrollen(schluessel(), 0, -120);
    EXPECT_EQ(pult->Zoom.load(), 1.0f);
    EXPECT_TRUE(pult->Mal->GetMatrix().IstGesetzt(5, 5));
}

TEST(Start, SchliessenWaehrendDerArbeiterAufEingabeWartet) {
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    const int lesen = rohr[0];
    std::atomic<bool> wartet{false};
    Zeichenpult* pult = NewZeichenpult([&wartet, lesen](Zeichenpult&) {
        arbeiterLaeuft = true;
        schliesseSpaeter();
        wartet = true;
        // Nothing is ever written: the worker blocks like a dialog waiting for a number.
        char zeichen;
        [[maybe_unused]] const auto n = read(lesen, &zeichen, 1);
    });
    EXPECT_NE(pult, nullptr);
    EXPECT_TRUE(wartet.load());
}

TEST(Start, SchliessenWaehrendDerArbeiterZeichnet) {
    // Outlive the test: the worker is never joined by start-up.
    static std::atomic<bool> halt{false};
    static std::atomic<bool> angehalten{false};
    static std::atomic<long> runden{0};
    Zeichenpult* pult = NewZeichenpult([](Zeichenpult& p) {
        arbeiterLaeuft = true;
        while (!halt.load()) {
            p.NeuerPunkt(runden % 400, (runden / 400) % 500);
            if (++runden == 2000) schliesseSpaeter();
        }
        angehalten = true;
    });
    ASSERT_NE(pult, nullptr);
    // The worker goes on drawing after the window is gone.
    const long beimEnde = runden.load();
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runden.load() < beimEnde + 2000 && std::chrono::steady_clock::now() < bis)
        std::this_thread::yield();
    EXPECT_GT(runden.load(), beimEnde);
    halt = true;
    while (!angehalten.load()) std::this_thread::yield();
}

namespace {

// The window's device pixels per toolkit unit and its size, as the running program has them.
struct Geraetegroesse {
    double Verhaeltnis = 0;
    QSize Groesse;
};

Geraetegroesse zeigeUndMiss() {
    Geraetegroesse g;
    NewZeichenpult([&g](Zeichenpult& p) {
        arbeiterLaeuft = true;
        QMetaObject::invokeMethod(
            qApp,
            [&g, &p] {
                auto* fenster = static_cast<Hauptfenster*>(p.Fenster.load());
                g.Verhaeltnis = fenster->windowHandle()->devicePixelRatio();
                g.Groesse = fenster->size() * g.Verhaeltnis;
                QApplication::closeAllWindows();
            },
            Qt::QueuedConnection);
    });
    return g;
}

}  // namespace

// A scale of the toolkit's own that start-up did not foresee: the offscreen platform, which
// start-up cannot measure, takes an inherited screen factor. What the toolkit took is checked
// before the window exists, and the toolkit starts again with the setting that cancels it.
TEST(Start, UnvorhergeseheneSkalierungWirdVorDemFensterAusgeglichen) {
    for (const char* faktor : {"2", "2.5", "0.7", "13"}) {
        SCOPED_TRACE(faktor);
        setenv("QT_SCREEN_SCALE_FACTORS", faktor, 1);
        fensterGezeigt = 0;
        const Geraetegroesse g = zeigeUndMiss();
        unsetenv("QT_SCREEN_SCALE_FACTORS");
        EXPECT_EQ(g.Groesse, QSize(408, 549));
        EXPECT_NEAR(g.Verhaeltnis, 1.0, 0.001);
        EXPECT_EQ(fensterGezeigt.load(), 1);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
}

// Where no setting can cancel what the toolkit took, the program ends before its window with
// one line that names the variable.
TEST(Start, UnausgleichbareSkalierungEndetMitEinerZeile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* faktor : {"3e3", "Inf", "1e300"}) {
        SCOPED_TRACE(faktor);
        setenv("QT_SCREEN_SCALE_FACTORS", faktor, 1);
        EXPECT_EXIT(NewZeichenpult([](Zeichenpult&) { std::abort(); }), testing::ExitedWithCode(1),
                    std::string("^Zeichenpult kann sein Fenster nicht zeigen: .*"
                                "QT_SCREEN_SCALE_FACTORS=\"") +
                        faktor + "\"[^\n]*\n$");
        unsetenv("QT_SCREEN_SCALE_FACTORS");
    }
}
