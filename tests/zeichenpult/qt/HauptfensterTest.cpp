#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "Fenstertest.h"
#include "Testzugang.h"
#include "fenster/Rasterbild.h"

using namespace zeichenpult::intern;

namespace {

// The columns where a button's picture changes when its text is removed: where its text lies.
struct Spalten {
    int links = -1;
    int rechts = -1;
};

Spalten textSpalten(QPushButton& knopf, int breite) {
    knopf.resize(breite, knopf.height());
    const QString text = knopf.text();
    const QImage mit = knopf.grab().toImage();
    knopf.setText(QString());
    const QImage ohne = knopf.grab().toImage();
    knopf.setText(text);
    Spalten s;
    for (int x = 0; x < mit.width(); ++x) {
        for (int y = 0; y < mit.height(); ++y) {
            if (mit.pixel(x, y) != ohne.pixel(x, y)) {
                if (s.links < 0) s.links = x;
                s.rechts = x;
                break;
            }
        }
    }
    return s;
}

}  // namespace

TEST(Hauptfenster, TitelBeschriftungenUndLeeresZoomfeld) {
    OffenesFenster f;
    EXPECT_EQ(f.fenster->windowTitle(), "Zeichenpult");
    EXPECT_TRUE(f.fenster->isWindow());
    EXPECT_EQ(f.pult->Fenster.load(), f.fenster.get());
    ASSERT_NE(f.pult->LabelTime.load(), nullptr);
    ASSERT_NE(f.pult->LabelText.load(), nullptr);
    EXPECT_EQ(f.pult->LabelTime.load()->text(), "0000");
    EXPECT_EQ(f.pult->LabelText.load()->text(), "Zeichenpult");
    EXPECT_EQ(f.fenster->LabelZoom()->text(), "Zoom:");
    EXPECT_FALSE(f.pult->TimerLaeuft);
    EXPECT_EQ(f.Zoom(), 1.0f);
    EXPECT_EQ(f.Feld().text(), "");
    EXPECT_EQ(f.Feld().placeholderText(), "1.0");
    EXPECT_EQ(Brettzugang::GetZoomfeld(*f.pult->Mal), &f.Feld());
}

TEST(Hauptfenster, KnoepfeSindAbgeschaltetUndReagierenNicht) {
    OffenesFenster f;
    for (QPushButton* knopf :
         {f.pult->LabelTime.load(), f.pult->LabelText.load(), f.fenster->LabelZoom()}) {
        EXPECT_FALSE(knopf->isEnabled()) << knopf->text().toStdString();
        QSignalSpy klicks(knopf, &QPushButton::clicked);
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(klicks.count(), 0) << knopf->text().toStdString();
    }
}

TEST(Hauptfenster, UhrLinksbuendigTitelZentriert) {
    OffenesFenster f;
    // Wider than their text, so the alignment shows.
    const int breite = 200;
    const Spalten uhr = textSpalten(*f.pult->LabelTime.load(), breite);
    const Spalten titel = textSpalten(*f.pult->LabelText.load(), breite);
    ASSERT_GE(uhr.links, 0) << "the clock label shows no text";
    ASSERT_GE(titel.links, 0) << "the title label shows no text";
    EXPECT_LT(uhr.links, breite / 8);
    EXPECT_LT(uhr.rechts, breite / 2);
    EXPECT_NEAR((titel.links + titel.rechts) / 2.0, breite / 2.0, 3.0);
}

TEST(Hauptfenster, WerkzeugleisteUntenBrettObenLinks) {
    OffenesFenster f;
    const QRect inhalt = f.fenster->rect();
    EXPECT_EQ(inhalt.size(), QSize(Hauptfenster::Breite, Hauptfenster::Hoehe));
    EXPECT_EQ(inhalt.size(), QSize(408, 549));

    const QRect raster = f.Raster().geometry();
    const QRect leiste = f.fenster->Bodenzeile()->geometry();
    EXPECT_EQ(raster.topLeft(), QPoint(0, 0));
    EXPECT_EQ(raster.width(), inhalt.width());
    EXPECT_EQ(leiste.left(), 0);
    EXPECT_EQ(leiste.width(), inhalt.width());
    EXPECT_EQ(leiste.bottom(), inhalt.bottom());
    EXPECT_LT(raster.bottom(), leiste.top());
    EXPECT_EQ(leiste.height(), f.fenster->Bodenzeile()->sizeHint().height());
    // The board gets everything above the toolbar but the layout's spacing.
    EXPECT_LE(leiste.top() - raster.bottom() - 1, 10);

    // From left to right: clock, title, caption, field; the two spacers share the free width.
    const QRect uhr = f.pult->LabelTime.load()->geometry();
    const QRect titel = f.pult->LabelText.load()->geometry();
    const QRect caption = f.fenster->LabelZoom()->geometry();
    const QRect feld = f.Feld().geometry();
    EXPECT_EQ(uhr.left(), 0);
    EXPECT_LT(uhr.right(), titel.left());
    EXPECT_LT(titel.right(), caption.left());
    EXPECT_LT(caption.right(), feld.left());
    EXPECT_EQ(feld.right(), leiste.width() - 1);
    const int luecke1 = titel.left() - uhr.right();
    const int luecke2 = caption.left() - titel.right();
    EXPECT_GT(luecke1, 10);
    EXPECT_LE(std::abs(luecke1 - luecke2), 1) << luecke1 << " vs " << luecke2;
}

TEST(Hauptfenster, RahmenBeginntInDerEckeDesInhalts) {
    OffenesFenster f;
    const QImage bild = f.fenster->grab().toImage();
    const qreal dpr = bild.devicePixelRatio();
    ASSERT_EQ(bild.size(), QSize(qRound(408 * dpr), qRound(549 * dpr)));
    EXPECT_EQ(bild.pixel(0, 0), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(399 * dpr), 0), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(0, qRound(400 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qCeil(dpr), qCeil(dpr)), Rasterbild::Weiss);
    EXPECT_EQ(bild.pixel(qRound(403 * dpr), qRound(100 * dpr)), Rasterbild::Weiss);
}

TEST(Hauptfenster, SchliessenLoestFelderDesBretts) {
    OffenesFenster f;
    f.fenster.reset();
    EXPECT_EQ(f.pult->Fenster.load(), nullptr);
    EXPECT_EQ(f.pult->LabelTime.load(), nullptr);
    EXPECT_EQ(f.pult->LabelText.load(), nullptr);
    EXPECT_EQ(Brettzugang::GetZoomfeld(*f.pult->Mal), nullptr);
    // With raster and field gone, refreshes and wheel turns are dropped.
    f.pult->Mal->Repaint();
    f.pult->Mal->Scrollen(schluessel(), 0, -120);
    EXPECT_EQ(f.pult->Zoom.load(), 1.0f);
}

// Work from a worker runs on the window's thread while the window exists, and is dropped, with
// the worker let go, once the window is gone; nothing waits on a destroyed widget.
TEST(Hauptfenster, ArbeitImFensterUndNachDemSchliessen) {
    OffenesFenster f;
    Zeichenpult& pult = *f.pult;
    QThread* fensterThread = f.fenster->thread();

    // On the window's thread itself the work runs at once.
    bool direkt = false;
    EXPECT_TRUE(pult.ImFenster([&] { direkt = QThread::currentThread() == fensterThread; }));
    EXPECT_TRUE(direkt);

    // From a worker it runs on the window's thread, and the worker waits for it.
    std::atomic<int> ergebnis{-1};
    std::atomic<bool> imFensterThread{false};
    std::thread arbeiter([&] {
        ergebnis = pult.ImFenster([&] {
            imFensterThread =
                QThread::currentThread() == fensterThread && pult.Fenster.load() == f.fenster.get();
        });
    });
    QTRY_COMPARE_WITH_TIMEOUT(ergebnis.load(), 1, 5000);
    arbeiter.join();
    EXPECT_TRUE(imFensterThread);

    // Work queued while the window closes never runs; the worker is let go with false.
    std::atomic<bool> gelaufen{false};
    std::atomic<bool> eingereiht{false};
    ergebnis = -1;
    std::thread wartender([&] {
        eingereiht = true;
        ergebnis = pult.ImFenster([&] { gelaufen = true; });
    });
    while (!eingereiht) std::this_thread::yield();
    // Give the worker time to queue its work; no event is processed meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    f.fenster.reset();
    wartender.join();
    EXPECT_EQ(ergebnis.load(), 0);
    EXPECT_FALSE(gelaufen);
    QCoreApplication::processEvents();
    EXPECT_FALSE(gelaufen);

    // Without a window the answer is false at once.
    EXPECT_FALSE(pult.ImFenster([&] { gelaufen = true; }));
    EXPECT_FALSE(pult.ImFenster({}));
    EXPECT_FALSE(gelaufen);
}

// What the work throws comes out of ImFenster on the caller's thread; the window's event loop
// never sees it, and the window goes on taking work.
TEST(Hauptfenster, AusnahmeDerArbeitKommtBeimAufruferAn) {
    OffenesFenster f;
    Zeichenpult& pult = *f.pult;

    std::atomic<bool> fertig{false};
    std::string gefangen;
    bool spaeter = false;
    std::thread arbeiter([&] {
        try {
            pult.ImFenster([] { throw std::runtime_error("Arbeit kaputt"); });
            gefangen = "nichts";
        } catch (const std::runtime_error& e) {
            gefangen = e.what();
        }
        spaeter = pult.ImFenster([] {});
        fertig = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(fertig.load(), 5000);
    arbeiter.join();
    EXPECT_EQ(gefangen, "Arbeit kaputt");
    EXPECT_TRUE(spaeter);
    EXPECT_EQ(pult.Fenster.load(), f.fenster.get());

    // On the window's thread the work runs directly, and so does what it throws.
    EXPECT_THROW(pult.ImFenster([] { throw std::logic_error("direkt"); }), std::logic_error);
    EXPECT_TRUE(pult.ImFenster([] {}));
}

// The clipboard's picture: the board's matrix as grey pixels, also decoded from its PNG.
TEST(Hauptfenster, BildAlsToolkitbildUndPng) {
    OffenesFenster f;
    f.pult->NeuesRechteck(0, 0, 399, 499);
    f.pult->NeuerKreis(100, 100, 50);
    f.pult->NeueLinie(10, 480, 390, 20);
    const Brettbild brettbild = f.pult->GetBild();
    const QImage bild = Hauptfenster::AlsQImage(brettbild);
    QImage png;
    const std::string daten = brettbild.Png();
    ASSERT_TRUE(png.loadFromData(reinterpret_cast<const uchar*>(daten.data()),
                                 static_cast<int>(daten.size()), "PNG"));
    QImage pbm;
    const std::string pbmDaten = brettbild.Pbm();
    ASSERT_TRUE(pbm.loadFromData(reinterpret_cast<const uchar*>(pbmDaten.data()),
                                 static_cast<int>(pbmDaten.size()), "PBM"));
    ASSERT_EQ(bild.size(), QSize(400, 500));
    ASSERT_EQ(png.size(), QSize(400, 500));
    ASSERT_EQ(pbm.size(), QSize(400, 500));
    int schwarz = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool soll = brettbild.IstSchwarz(x, y);
            schwarz += soll;
            ASSERT_EQ(qGray(bild.pixel(x, y)), soll ? 0 : 255) << x << ", " << y;
            ASSERT_EQ(qGray(png.pixel(x, y)), soll ? 0 : 255) << x << ", " << y;
            ASSERT_EQ(qGray(pbm.pixel(x, y)), soll ? 0 : 255) << x << ", " << y;
        }
    EXPECT_GT(schwarz, 2000);
}

// The window runs the frame functions on its thread, at the screen's rate, once they exist
// (added from a worker), and the seconds they are told add up to the time that passed.
TEST(Hauptfenster, JedesBildAufDemFensterthread) {
    OffenesFenster f;
    QThread* fensterThread = f.fenster->thread();
    std::atomic<int> bilder{0};
    std::atomic<bool> fremd{false};
    double summe = 0;
    std::chrono::steady_clock::time_point erstes;
    std::thread arbeiter([&] {
        f.pult->JedesBild([&](double s) {
            if (QThread::currentThread() != fensterThread) fremd = true;
            if (bilder == 0)
                erstes = std::chrono::steady_clock::now();
            else
                summe += s;
            ++bilder;
        });
    });
    arbeiter.join();
    QTRY_VERIFY_WITH_TIMEOUT(bilder.load() >= 20, 5000);
    const double vergangen =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - erstes).count();
    EXPECT_FALSE(fremd);
    EXPECT_GT(summe, 0.0);
    EXPECT_LE(summe, vergangen);
    // No more frames than the screen's rate gives (60 a second where it names none).
    double rate = f.fenster->screen()->refreshRate();
    if (!(rate >= 1 && rate <= 1000)) rate = 60;
    EXPECT_LE(bilder.load() - 1, static_cast<int>(vergangen * rate) + 1);
}
