// Picture and pointer at the device pixel ratio the environment forces (QT_SCALE_FACTOR): a tap
// on any device pixel hits the cell whose colour that pixel shows.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <string>

#include "Empfaenger.h"
#include "Fenstertest.h"
#include "Hinterlegt.h"
#include "modell/Geo.h"
#include "modell/MausInterface.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

namespace {

// A shape that is hit everywhere and remembers the cell of the last hit test.
class Ueberall : public Geo {
public:
    mutable std::int64_t X = -1, Y = -1;
    std::int64_t GetX() const override { return 0; }
    std::int64_t GetY() const override { return 0; }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        X = x;
        Y = y;
        return true;
    }
    void SetX(std::int64_t) override {}
    void SetY(std::int64_t) override {}
    void Verschieben(std::int64_t, std::int64_t) override {}
    void Zeichnen(Matrix&) const override {}
};

// A press and release at a position in the widget, as the toolkit makes it from the
// platform's device pixels: divided by the window's ratio.
void tippen(QWidget& w, QPointF ort) {
    const QPointF global = w.mapToGlobal(ort);
    QMouseEvent druck(QEvent::MouseButtonPress, ort, ort, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, ort, ort, global, Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &los);
}

}  // namespace

// Every second cell of board row 40 set at the zoom in a window that wide: along the row, every
// device pixel, hit at its left edge, its middle and just before its right edge, taps the cell of
// its colour. Returns the number of taps, and in abweichend those whose position in toolkit
// units, divided by the zoom and truncated, lies in another cell.
int tippeDieZeileAb(OffenesFenster& o, const char* zoomText, int fensterbreite, int& abweichend,
                    QImage& bild, double& v, Ueberall*& ueberallZeiger) {
    o.fenster->resize(fensterbreite, 549);
    o.Feld().setText(zoomText);
    Malflaeche& mal = *o.pult->Mal;
    const float zoom = o.Zoom();
    constexpr std::int64_t zeile = 40;
    for (std::int64_t x = 0; x < 400; x += 2) mal.NeuerPunkt(x, zeile);
    auto eigen = std::make_unique<Ueberall>();
    Ueberall& ueberall = *eigen;
    ueberallZeiger = eigen.get();
    mal.NeuesVerschiebbares(NewVerschiebbar(std::move(eigen), "ueberall", std::make_unique<Ja>()));
    QCoreApplication::processEvents();
    o.Raster().repaint();

    v = o.fenster->windowHandle()->devicePixelRatio();
    bild = Hinterlegt(*o.fenster);
    // A device pixel row inside the cells' row.
    const int yy = static_cast<int>(std::ceil(static_cast<float>(zeile) * zoom)) + 1;
    const int breite = std::min(bild.width(), static_cast<int>(o.Raster().width() * v));
    EXPECT_GE(breite, std::min(fensterbreite - 10, static_cast<int>(400 * zoom) - 2));
    int pruefungen = 0;
    abweichend = 0;
    for (int d = 0; d < breite; ++d) {
        const bool schwarz = bild.pixel(d, yy) == Rasterbild::Schwarz;
        for (double innen : {0.0, 0.5, 0.99}) {
            const QPointF ort((d + innen) / v, (yy + 0.5) / v);
            tippen(o.Raster(), ort);
            EXPECT_EQ(ueberall.Y, zeile) << d << " " << innen;
            // The cells 0 and 399 are frame columns, black whether set or not.
            const bool gesetzt = ueberall.X >= 0 && ueberall.X < 400 && ueberall.X % 2 == 0;
            const bool rahmen = ueberall.X == 0 || ueberall.X == 399;
            EXPECT_EQ(schwarz, gesetzt || rahmen)
                << "device pixel " << d << "+" << innen << " tapped cell " << ueberall.X;
            if (static_cast<std::int64_t>(static_cast<float>(ort.x()) / zoom) != ueberall.X)
                ++abweichend;
            ++pruefungen;
        }
    }
    return pruefungen;
}

// The board window 1270 wide at zoom 7. At a ratio of 1.000488, device pixel 1127 shows cell
// 161 (white), while its position in toolkit units, divided by the zoom, lies in cell 160.
TEST(Zeiger, TippenTrifftDieGezeigteZelle) {
    OffenesFenster o;
    int abweichend = 0;
    QImage bild;
    double v = 0;
    Ueberall* ueberallZeiger = nullptr;
    const int pruefungen = tippeDieZeileAb(o, "7", 1270, abweichend, bild, v, ueberallZeiger);
    SCOPED_TRACE(testing::Message() << "device pixel ratio " << v);
    const Ueberall& ueberall = *ueberallZeiger;
    const int yy = 40 * 7 + 1;
    EXPECT_GT(pruefungen, 3600);
    // The case measured at Xft.dpi 144.
    if (std::abs(v - 1.000488) < 1e-9) {
        EXPECT_EQ(bild.pixel(1127, yy), Rasterbild::Weiss);
        tippen(o.Raster(), QPointF(1127 / v, yy / v));
        EXPECT_EQ(ueberall.X, 161);
    }
}

// At a zoom whose cells do not end on whole device pixels, a position within a pixel's fraction
// of a cell's edge lies in the next cell when divided by the zoom, while the pixel under it shows
// the cell before: the tap hits the cell shown.
TEST(Zeiger, TippenTrifftBeiGebrochenemZoomDieGezeigteZelle) {
    OffenesFenster o;
    int abweichend = 0;
    QImage bild;
    double v = 0;
    Ueberall* ueberall = nullptr;
    const int pruefungen = tippeDieZeileAb(o, "1.7", 700, abweichend, bild, v, ueberall);
    EXPECT_GT(pruefungen, 2000);
    EXPECT_GT(abweichend, 0) << "no tap lay where the two rules differ";
}
