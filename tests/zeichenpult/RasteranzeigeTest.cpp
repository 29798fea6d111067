#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "Fenstertest.h"
#include <zeichenpult/Rasterbild.h>

using namespace zeichenpult;

namespace {

// Compares a picture in device pixels with the surface's colour function; names the first few
// pixels that differ.
std::string abweichungen(const QImage& bild, const Malflaeche& mal) {
    std::ostringstream text;
    int n = 0;
    for (int y = 0; y < bild.height() && n < 5; ++y) {
        for (int x = 0; x < bild.width() && n < 5; ++x) {
            const QRgb soll = Rasterbild::Farbe(mal.zeichnen(x, y, bild.width(), bild.height()));
            if (bild.pixel(x, y) != soll) {
                text << "(" << x << "," << y << ") ";
                ++n;
            }
        }
    }
    return text.str();
}

// The raster as painted, in device pixels.
QImage gemalt(Rasteranzeige& raster) {
    const QImage bild = raster.grab().toImage();
    const qreal dpr = raster.devicePixelRatioF();
    EXPECT_EQ(bild.size(), QSize(qCeil(raster.width() * dpr), qCeil(raster.height() * dpr)));
    return bild;
}

}  // namespace

TEST(Rasteranzeige, KreisBeiZoomEinsUndZwei) {
    OffenesFenster o;
    o.pult->NeuerKreis(100, 100, 50);

    QImage bild = gemalt(o.Raster());
    EXPECT_EQ(abweichungen(bild, *o.pult->Mal), "");
    // Not trivially white: the circle's top pixel (150, 100) and its centre.
    const qreal dpr = o.Raster().devicePixelRatioF();
    EXPECT_EQ(bild.pixel(qRound(150 * dpr), qRound(100 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(150 * dpr), qRound(150 * dpr)), Rasterbild::Weiss);

    o.Feld().setText("2");
    ASSERT_EQ(o.Zoom(), 2.0f);
    bild = gemalt(o.Raster());
    EXPECT_EQ(abweichungen(bild, *o.pult->Mal), "");
    EXPECT_EQ(bild.pixel(qRound(300 * dpr), qRound(200 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(301 * dpr), qRound(201 * dpr)), Rasterbild::Schwarz);
    EXPECT_EQ(bild.pixel(qRound(300 * dpr), qRound(202 * dpr)), Rasterbild::Weiss);
}

TEST(Rasteranzeige, ZeichnenImArbeiterErscheintImFenster) {
    OffenesFenster o;
    QCoreApplication::processEvents();
    // The worker's drawing only posts a refresh; the view paints it on its own thread.
    std::thread arbeiter([&] { o.pult->NeuerKreis(100, 100, 50); });
    arbeiter.join();
    const qreal dpr = o.Raster().devicePixelRatioF();
    const QPoint oben(qRound(150 * dpr), qRound(100 * dpr));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage& bild = o.Raster().Bild();
            return bild.valid(oben) && bild.pixel(oben) == Rasterbild::Schwarz;
        },
        5000));
    EXPECT_EQ(abweichungen(o.Raster().Bild(), *o.pult->Mal), "");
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
