// The worker draws tens of thousands of shapes while the window's thread repaints, changes the
// zoom and drags registered entries. Run under the thread sanitizer, this shows the hand-over
// between the two threads; afterwards nothing may be lost or out of order.

#include <QCoreApplication>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Empfaenger.h"
#include "Fenstertest.h"
#include "Hinterlegt.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/MausInterface.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"
#include "qt/Rasteranzeige.h"
#include "qt/Zoomeingabe.h"

using namespace zeichenpult::intern;

namespace {

// Serves as the worker's loop bound and as the exact number of entries expected at the end. The
// largest index times 7 is 139993, so the products below stay within int.
constexpr int kFormen = 20000;

// The text form the worker's i-th shape must have; a point has none, so it is told by anchor.
std::string erwarteteForm(int i) {
    const std::int64_t a = i % 397;
    const std::int64_t b = (i * 7) % 493;
    switch (i % 4) {
        case 0:
            return "Punkt " + std::to_string(a) + " " + std::to_string(b);
        case 1:
            return "Kreis: " + std::to_string(a) + " " + std::to_string(b) + " " +
                   std::to_string(i % 13);
        case 2:
            // A line's text gives its end as an offset from its start. For i = 2 the line runs
            // from (2, 14) to (397, 25), which reads "Linie: 2 14 395 11".
            return "Linie: " + std::to_string(a) + " " + std::to_string(b) + " " +
                   std::to_string(399 - 2 * a) + " " + std::to_string(11);
        default:
            return "Rechteck: " + std::to_string(a) + " " + std::to_string(b) + " 9 " +
                   std::to_string(i % 5);
    }
}

// Must use the same formulas as erwarteteForm, because the final check compares the two index by
// index; change them together.
void zeichneForm(Zeichenpult& pult, int i) {
    const std::int64_t a = i % 397;
    const std::int64_t b = (i * 7) % 493;
    switch (i % 4) {
        case 0:
            pult.NeuerPunkt(a, b);
            break;
        case 1:
            pult.NeuerKreis(a, b, i % 13);
            break;
        case 2:
            pult.NeueLinie(a, b, 399 - a, b + 11);
            break;
        default:
            pult.NeuesRechteck(a, b, 9, i % 5);
            break;
    }
}

// A point matches none of the casts, so its text is built here from its anchor in the format
// erwarteteForm uses.
std::string formText(const Geo& g) {
    if (dynamic_cast<const Kreis*>(&g) || dynamic_cast<const Linie*>(&g) ||
        dynamic_cast<const Rechteck*>(&g)) {
        return g.String();
    }
    return "Punkt " + std::to_string(g.GetX()) + " " + std::to_string(g.GetY());
}

}  // namespace

TEST(Stress, ZeichnenWaehrendDasFensterMaltZoomtUndZieht) {
    OffenesFenster f;
    Malflaeche& mal = *f.pult->Mal;

    // The reference is taken before ownership moves into the box, so the test can still read the
    // receiver's count at the end.
    auto eigenerEmpfaenger = std::make_unique<Ja>();
    Ja& empfaenger = *eigenerEmpfaenger;
    const Geo& kasten =
        *mal.NeuesVerschiebbares(NewVerschiebbar(NewRechteck(20, 20, 30, 30), "Kasten",
                                                 std::move(eigenerEmpfaenger)))
             .Objekt;
    const Geo& ring = *mal.NeuesVerschiebbares(NewVerschiebbar(NewKreis(300, 400, 25), "Ring",
                                                               std::make_unique<Ja>()))
                           .Objekt;

    // Set after the last shape, so the loop below keeps repainting and dragging for as long as the
    // worker draws.
    std::atomic<bool> fertig{false};
    std::thread arbeiter([&] {
        for (int i = 0; i < kFormen; ++i) zeichneForm(*f.pult, i);
        fertig = true;
    });

    const char* zooms[] = {"0.5", "2.5", "1", "29.9", "0.1", "1.0"};
    int runde = 0;
    do {
        f.Feld().setText(QString::fromLatin1(zooms[runde % 6]));
        // Read back after the text is set, because the drag positions are in pixels and must match
        // the zoom in force. The wheel step at the end of a round changes it again.
        const float zoom = f.Zoom();
        // A drag that picks the box up in its middle and moves it one cell right or left.
        const float schritt = runde % 2 == 0 ? 1.0f : -1.0f;
        // The half aims at the middle of a cell. With the box at 20 this is 35.5, which is pixel
        // 88.75 at zoom 2.5; one cell further right is 91.25.
        const float x = static_cast<float>(kasten.GetX() + 15) + 0.5f;
        const float y = static_cast<float>(kasten.GetY() + 15) + 0.5f;
        mal.Ziehen(schluessel(), x * zoom, y * zoom);
        mal.Ziehen(schluessel(), (x + schritt) * zoom, y * zoom);
        mal.ZiehenBeendet(schluessel(), false);
        f.Rad(runde % 3 == 0 ? 120 : -120);
        f.Raster().repaint();
        QCoreApplication::processEvents();
        ++runde;
    } while (!fertig);
    // After the join the list has its final length and order. The events and the repaint that
    // follow bring the last shapes into the backing store before it is compared.
    arbeiter.join();
    QCoreApplication::processEvents();
    f.Raster().repaint();

    EXPECT_GT(runde, 1);
    EXPECT_EQ(empfaenger.Verschoben, runde);
    // Even rounds move the box right and odd ones move it back, so an odd number of rounds leaves
    // it at 21.
    EXPECT_EQ(kasten.GetX(), runde % 2 == 0 ? 20 : 21);
    EXPECT_EQ(kasten.GetY(), 20);

    const auto objekte = mal.Objekte();
    ASSERT_EQ(objekte.size(), static_cast<std::size_t>(kFormen));
    for (int i = 0; i < kFormen; ++i) {
        ASSERT_EQ(formText(*objekte[static_cast<std::size_t>(i)]), erwarteteForm(i)) << i;
    }

    // Redraws the final state from nothing. The box and the ring are not in the list and are added
    // by hand; a cell left over from an earlier box position, or one lost beneath it, would make
    // the matrices differ.
    Matrix neu = NewMatrix();
    for (const Geo* g : objekte) g->Zeichnen(neu);
    kasten.Zeichnen(neu);
    ring.Zeichnen(neu);
    EXPECT_TRUE(mal.GetMatrix() == neu);

    // The backing store shows the final state at the final zoom.
    const QImage bild = Hinterlegt(*f.fenster).copy(QRect(QPoint(0, 0), f.Raster().size()));
    // An empty picture would let the loops below run zero times and pass.
    ASSERT_FALSE(bild.isNull());
    for (int yy = 0; yy < bild.height(); yy += 3) {
        for (int xx = 0; xx < bild.width(); xx += 3) {
            const bool schwarz =
                mal.zeichnen(xx, yy, bild.width(), bild.height()) == Malflaeche::Schwarz;
            ASSERT_EQ(bild.pixel(xx, yy) == qRgb(0, 0, 0), schwarz) << xx << "," << yy;
        }
    }
}
