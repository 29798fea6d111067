// The picture on a real X server of the depth the environment names (ZEICHENPULT_TIEFE: 16, 24
// or 30), as the server holds it: every pixel of the raster as the colour function gives it,
// after full repaints at several zooms, a new shape and a drag step. Run by
// tests/e2e/tiefen_test.sh under Xvfb at each depth.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Empfaenger.h"
#include "Fenstertest.h"
#include "Hinterlegt.h"
#include "Testzugang.h"
#include "modell/Geo.h"
#include "modell/MausInterface.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

namespace {

// Every second cell set, so no two neighbouring pixels of a row share a cell's colour at zoom 1.
class Schachbrett : public Geo {
public:
    std::int64_t GetX() const override { return 0; }
    std::int64_t GetY() const override { return 0; }
    bool IstEnthalten(std::int64_t, std::int64_t) const override { return false; }
    void SetX(std::int64_t) override {}
    void SetY(std::int64_t) override {}
    void Verschieben(std::int64_t, std::int64_t) override {}
    void Zeichnen(Matrix& m) const override {
        for (std::int64_t x = 0; x < Matrix::Breite; ++x)
            for (std::int64_t y = x % 2; y < 200; y += 2) m.setzePunkt(x, y);
    }
};

void malen() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The raster's part of what the server shows, against the colour function; waits for the
// server to have it, since the picture reaches it after the paint.
std::string abweichungen(OffenesFenster& o) {
    const QRect raster(QPoint(0, 0), o.Raster().size());
    std::string text;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            malen();
            text = Abweichungen(Hinterlegt(*o.fenster), *o.pult->Mal, raster);
            return text.empty();
        },
        3000));
    return text;
}

}  // namespace

TEST(Tiefe, BildschirmHatDieTiefe) {
    const char* tiefe = std::getenv("ZEICHENPULT_TIEFE");
    ASSERT_NE(tiefe, nullptr) << "ZEICHENPULT_TIEFE names the X screen's depth";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    EXPECT_EQ(QGuiApplication::primaryScreen()->depth(), std::atoi(tiefe));
}

TEST(Tiefe, JederPixelBeiJedemZoom) {
    OffenesFenster o;
    o.pult->Mal->Hinzu(std::make_unique<Schachbrett>());
    o.pult->NeuerKreis(100, 250, 80);
    o.pult->NeueLinie(0, 499, 399, 0);
    o.fenster->resize(900, 700);
    for (const char* zoom : {"1", "0.5", "2.5", "1.3", "29.9", "1"}) {
        o.Feld().setText(zoom);
        EXPECT_EQ(abweichungen(o), "") << "zoom " << zoom;
    }
    // Nearly as large as the screen, beyond the size from which the picture is written past the
    // caches; the window manager's frame keeps it on the screen.
    o.fenster->resize(QGuiApplication::primaryScreen()->availableSize() - QSize(100, 100));
    for (const char* zoom : {"2.5", "1"}) {
        o.Feld().setText(zoom);
        EXPECT_EQ(abweichungen(o), "") << "zoom " << zoom << ", whole screen";
    }
    // Not trivially one colour: the checkerboard's first cells at zoom 1.
    const QImage bild = Hinterlegt(*o.fenster);
    EXPECT_EQ(bild.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(1, 2), qRgb(255, 255, 255));
}

// The partial repaints: a new shape, and a drag step over a checkerboard, at a zoom whose cells
// are not whole pixels.
TEST(Tiefe, NeueFormUndZugschritt) {
    OffenesFenster o;
    o.pult->Mal->Hinzu(std::make_unique<Schachbrett>());
    o.Feld().setText("1.5");
    EXPECT_EQ(abweichungen(o), "");
    o.pult->NeuesRechteck(30, 250, 60, 40);
    EXPECT_EQ(abweichungen(o), "");

    Malflaeche& mal = *o.pult->Mal;
    const Geo& kasten = *mal.NeuesVerschiebbares(NewVerschiebbar(NewRechteck(100, 150, 40, 40),
                                                                 "Kasten", std::make_unique<Ja>()))
                             .Objekt;
    EXPECT_EQ(abweichungen(o), "");
    mal.Ziehen(schluessel(), 120.5f * 1.5f, 170.5f * 1.5f);
    mal.Ziehen(schluessel(), 131.5f * 1.5f, 177.5f * 1.5f);
    EXPECT_EQ(kasten.GetX(), 111);
    EXPECT_EQ(abweichungen(o), "");
    mal.Ziehen(schluessel(), 125.5f * 1.5f, 160.5f * 1.5f);
    mal.ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(abweichungen(o), "");
}
