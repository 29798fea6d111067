#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QTest>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Empfaenger.h"
#include "Fenstertest.h"
#include "Hinterlegt.h"
#include "Testzugang.h"
#include "fenster/Rasterbild.h"
#include "modell/MausInterface.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

namespace {

// The raster as painted on demand, in device pixels.
QImage gemalt(Rasteranzeige& raster) {
    const QImage bild = raster.grab().toImage();
    const qreal dpr = raster.devicePixelRatioF();
    EXPECT_EQ(bild.size(), QSize(qCeil(raster.width() * dpr), qCeil(raster.height() * dpr)));
    return bild;
}

// Notes the region of every paint of a widget.
class Malzaehler : public QObject {
public:
    std::vector<QRegion> Regionen;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) Regionen.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
    QRegion Alle() const {
        QRegion r;
        for (const QRegion& x : Regionen) r += x;
        return r;
    }
};

// Hands every pending refresh to the toolkit and paints it.
void malen() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

TEST(Rasteranzeige, KreisBeiZoomEinsUndZwei) {
    OffenesFenster o;
    o.pult->NeuerKreis(100, 100, 50);

    QImage bild = gemalt(o.Raster());
    EXPECT_EQ(Abweichungen(bild, *o.pult->Mal), "");
    // Not trivially white: the circle's top pixel (150, 100) and its centre.
    const qreal dpr = o.Raster().devicePixelRatioF();
    EXPECT_EQ(bild.pixel(qRound(150 * dpr), qRound(100 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(150 * dpr), qRound(150 * dpr)), Rasterbild::Weiss);

    o.Feld().setText("2");
    ASSERT_EQ(o.Zoom(), 2.0f);
    bild = gemalt(o.Raster());
    EXPECT_EQ(Abweichungen(bild, *o.pult->Mal), "");
    EXPECT_EQ(bild.pixel(qRound(300 * dpr), qRound(200 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(301 * dpr), qRound(201 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(300 * dpr), qRound(202 * dpr)), Rasterbild::Weiss);
}

TEST(Rasteranzeige, ZeichnenImArbeiterErscheintImFenster) {
    OffenesFenster o;
    malen();
    // The worker's drawing only posts a refresh; the view paints it on its own thread.
    std::thread arbeiter([&] { o.pult->NeuerKreis(100, 100, 50); });
    arbeiter.join();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Hinterlegt(*o.fenster).pixel(150, 100) == Rasterbild::Schwarz; }, 5000));
    const QRect raster(QPoint(0, 0), o.Raster().size());
    EXPECT_EQ(Abweichungen(Hinterlegt(*o.fenster), *o.pult->Mal, raster), "");
}

// A new shape asks only for the pixels of its cells; the picture is still right everywhere.
TEST(Rasteranzeige, NeueFormMaltNurIhreZellen) {
    OffenesFenster o;
    o.Feld().setText("2");
    malen();
    Malzaehler zaehler;
    o.Raster().installEventFilter(&zaehler);
    o.pult->NeuesRechteck(50, 60, 10, 5);
    malen();
    const QRegion gemalt = zaehler.Alle();
    ASSERT_FALSE(gemalt.isEmpty());
    // Cells 50 to 60 and 60 to 65 cover pixels 100 to 121 and 120 to 131 at zoom 2; ten pixels
    // around them are spared for rounding, no more.
    EXPECT_TRUE(QRegion(QRect(QPoint(100, 120), QPoint(121, 131))).subtracted(gemalt).isEmpty());
    EXPECT_TRUE(gemalt.subtracted(QRect(QPoint(90, 110), QPoint(131, 141))).isEmpty())
        << gemalt.boundingRect().x() << " " << gemalt.boundingRect().width();
    const QRect raster(QPoint(0, 0), o.Raster().size());
    EXPECT_EQ(Abweichungen(Hinterlegt(*o.fenster), *o.pult->Mal, raster), "");

    // A zoom change paints everything.
    zaehler.Regionen.clear();
    o.Feld().setText("3");
    malen();
    EXPECT_TRUE(QRegion(raster).subtracted(zaehler.Alle()).isEmpty());
    EXPECT_EQ(Abweichungen(Hinterlegt(*o.fenster), *o.pult->Mal, raster), "");
}

// A drag step repaints where the shape was and where it is, however much else is drawn.
TEST(Rasteranzeige, ZugschrittMaltAltenUndNeuenOrt) {
    OffenesFenster o;
    for (int i = 0; i < 300; ++i) o.pult->NeueLinie(i, 0, 399 - i, 499);
    const Geo& kasten = *o.pult
                             ->NeuesVerschiebbares(NewVerschiebbar(
                                 NewRechteck(100, 100, 40, 40), "Kasten", std::make_unique<Ja>()))
                             .Objekt;
    Malflaeche& mal = *o.pult->Mal;
    mal.Ziehen(schluessel(), 120.5f, 120.5f);
    malen();

    Malzaehler zaehler;
    o.Raster().installEventFilter(&zaehler);
    mal.Ziehen(schluessel(), 131.5f, 120.5f);
    malen();
    EXPECT_EQ(kasten.GetX(), 111);
    const QRegion gemalt = zaehler.Alle();
    ASSERT_FALSE(gemalt.isEmpty());
    // Old cells 100 to 140 and new 111 to 151, rows 100 to 140, with ten pixels to spare.
    EXPECT_TRUE(gemalt.subtracted(QRect(QPoint(90, 90), QPoint(161, 150))).isEmpty());
    const QRect raster(QPoint(0, 0), o.Raster().size());
    EXPECT_EQ(Abweichungen(Hinterlegt(*o.fenster), mal, raster), "");

    // A move within the same cell changes no pixel and paints nothing.
    zaehler.Regionen.clear();
    mal.Ziehen(schluessel(), 131.9f, 120.9f);
    malen();
    EXPECT_TRUE(zaehler.Alle().isEmpty());
}

// Only the region asked for is written: the rest of the target keeps what it had.
TEST(Rasteranzeige, SchreibtNurInDieRegion) {
    OffenesFenster o;
    o.pult->NeuesRechteck(10, 10, 300, 400);
    for (float zoom : {1.0f, 2.5f, 0.5f}) {
        o.pult->Zoom = zoom;
        o.pult->Mal->Zoom = zoom;
        QImage ziel(o.Raster().size(), QImage::Format_RGB32);
        ziel.fill(qRgb(255, 0, 0));
        const QRegion region = QRegion(QRect(5, 7, 40, 30)) + QRect(200, 300, 17, 90);
        // The region's top-left corner goes to the given point of the target.
        o.Raster().render(&ziel, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        for (int y = 0; y < ziel.height(); ++y) {
            for (int x = 0; x < ziel.width(); ++x) {
                if (region.contains(QPoint(x, y))) {
                    ASSERT_EQ(ziel.pixel(x, y),
                              Rasterbild::Farbe(o.pult->Mal->zeichnen(x, y, 0, 0)))
                        << zoom << ": " << x << "," << y;
                } else {
                    ASSERT_EQ(ziel.pixel(x, y), qRgb(255, 0, 0)) << zoom << ": " << x << "," << y;
                }
            }
        }
    }
}

// A paint device that is no picture in memory gets the same pixels through the painter.
TEST(Rasteranzeige, MaltAuchUeberDenMaler) {
    OffenesFenster o;
    o.pult->NeuerKreis(100, 100, 50);
    o.pult->NeueLinie(0, 499, 399, 0);
    o.Feld().setText("1.3");
    QPicture aufnahme;
    o.Raster().render(&aufnahme);
    QImage bild(o.Raster().size(), QImage::Format_RGB32);
    bild.fill(qRgb(255, 0, 0));
    {
        QPainter maler(&bild);
        aufnahme.play(&maler);
    }
    EXPECT_EQ(Abweichungen(bild, *o.pult->Mal), "");
}

TEST(Rasteranzeige, AuffrischenAusAnderemFadenBisZumAbbau) {
    OffenesFenster o;
    std::atomic<bool> halt{false};
    std::atomic<int> runden{0};
    std::thread arbeiter([&] {
        while (!halt.load()) {
            o.pult->NeuerPunkt(runden % 400, 7);
            ++runden;
        }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return runden.load() > 2000; }, 5000));
    QCoreApplication::processEvents();
    // The window goes while the worker is still drawing; its refresh requests are dropped.
    o.fenster.reset();
    const int beimAbbau = runden.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runden.load() > beimAbbau + 2000; }, 5000));
    QCoreApplication::processEvents();
    halt = true;
    arbeiter.join();
    EXPECT_GT(runden.load(), beimAbbau);
}
