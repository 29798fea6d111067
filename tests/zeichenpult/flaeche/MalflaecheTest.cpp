#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Bildtext.h"
#include "Empfaenger.h"
#include "Flaechenhilfen.h"
#include "Testzugang.h"
#include "ZaehlRaster.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

namespace {
constexpr std::uint16_t S = Malflaeche::Schwarz;
constexpr std::uint16_t W = Malflaeche::Weiss;

// The colours of a raster window as text: '#' black, '.' white.
std::string farbtext(const Malflaeche& m, int x0, int y0, int b, int h) {
    std::string text;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + b; ++x) text += m.zeichnen(x, y, 0, 0) == S ? '#' : '.';
        text += '\n';
    }
    return text;
}
}  // namespace

TEST(Farbe, NeueFlaecheHatNurDenRahmen) {
    const auto m = NewMalflaeche();
    struct Fall {
        int xx, yy;
        std::uint16_t farbe;
    };
    const Fall faelle[] = {
        {0, 0, S},     {399, 0, S},   {0, 499, S},   {399, 499, S}, {200, 0, S},
        {200, 499, S}, {0, 250, S},   {399, 250, S}, {1, 1, W},     {398, 498, W},
        {200, 250, W}, {450, 10, W},  {450, 0, S},   {0, 700, S},   {398, 600, W},
        {399, 600, S}, {450, 499, S}, {450, 500, W}, {-1, 10, W},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(m->zeichnen(f.xx, f.yy, 408, 549), f.farbe) << f.xx << "," << f.yy;
    }
}

TEST(Farbe, ZoomZweiVerdoppeltZellenUndRahmen) {
    const auto m = NewMalflaeche();
    m->NeuerPunkt(3, 2);
    m->Zoom = 2.0f;
    EXPECT_EQ(farbtext(*m, 0, 0, 10, 7),
              "##########\n"
              "##########\n"
              "##........\n"
              "##........\n"
              "##....##..\n"
              "##....##..\n"
              "##........\n");
    // The frame at x = 399 covers raster columns 798 and 799; row 499 covers rows 998 and 999.
    EXPECT_EQ(farbtext(*m, 796, 996, 5, 5),
              "..##.\n"
              "..##.\n"
              "#####\n"
              "#####\n"
              "..##.\n");
}

TEST(Farbe, ZoomUnterEinsTastetZellenAb) {
    const auto m = NewMalflaeche();
    m->NeuerPunkt(4, 4);
    m->NeuerPunkt(5, 4);
    m->Zoom = 0.5f;
    // Raster pixel 2 samples cell 4; cell 5 is skipped.
    EXPECT_EQ(m->zeichnen(2, 2, 0, 0), S);
    EXPECT_EQ(m->zeichnen(3, 2, 0, 0), W);
    // Only even cells are sampled, so the frame column 399 never shows at this zoom.
    EXPECT_EQ(m->zeichnen(199, 10, 0, 0), W);
    EXPECT_EQ(m->zeichnen(200, 10, 0, 0), W);
    EXPECT_EQ(m->zeichnen(0, 10, 0, 0), S);
    EXPECT_EQ(m->zeichnen(10, 249, 0, 0), W);
}

TEST(Farbe, UngebundeneFarbfunktionIstSchwarz) {
    EXPECT_EQ(zeichnen(nullptr, 10, 10, 1, 1), S);
    const auto m = NewMalflaeche();
    EXPECT_EQ(zeichnen(m.get(), 10, 10, 1, 1), W);
}

TEST(Malflaeche, HinzuZeichntDazuOhneZuLoeschen) {
    const auto m = NewMalflaeche();
    ZaehlRaster raster;
    m->SetzeRaster(schluessel(), &raster);
    m->NeuerKreis(2, 2, 2);
    m->NeuesRechteck(4, 3, 3, 2);
    EXPECT_EQ(Bildtext(m->GetMatrix(), 1, 1, 8, 6),
              "........\n"
              "..###...\n"
              ".#.####.\n"
              ".#.#.##.\n"
              ".#.####.\n"
              "..###...\n");
    EXPECT_EQ(raster.Aufrufe, 2);
    const auto objekte = m->Objekte();
    ASSERT_EQ(objekte.size(), 2u);
    EXPECT_EQ(objekte[0]->String(), "Kreis: 2 2 2");
    EXPECT_EQ(objekte[1]->String(), "Rechteck: 4 3 3 2");
}

TEST(Malflaeche, NeueLinieNimmtDenEndpunkt) {
    const auto ib = NewZeichenpultOhneFenster();
    ib->NeueLinie(10, 20, 4, 25);
    ib->NeuerPunkt(1, 2);
    const auto objekte = ib->Mal->Objekte();
    ASSERT_EQ(objekte.size(), 2u);
    EXPECT_EQ(objekte[0]->String(), "Linie: 10 20 -6 5");
    EXPECT_TRUE(objekte[1]->IstEnthalten(1, 2));
    EXPECT_TRUE(ib->Mal->GetMatrix().IstGesetzt(4, 25));
    EXPECT_EQ(ib->Zoom.load(), 1.0f);
    EXPECT_EQ(ib->Mal->Zoom.load(), 1.0f);
}

TEST(Malflaeche, NeuZeichenErsetztDieMatrixUndFrischtAuf) {
    const auto m = NewMalflaeche();
    m->NeuerKreis(50, 50, 20);
    m->NeueLinie(0, 0, 399, 499);
    const Matrix vorher = m->GetMatrix();
    ZaehlRaster raster;
    m->SetzeRaster(schluessel(), &raster);
    m->NeuZeichen();
    EXPECT_EQ(raster.Aufrufe, 1);
    EXPECT_TRUE(m->GetMatrix() == vorher);
    m->AlleZeichnen();
    EXPECT_TRUE(m->GetMatrix() == vorher);
}

// A learner's shape draws into the current matrix: what it clears is gone, what it reads is
// what the other shapes drew, and the view shows both.
TEST(Malflaeche, EineLernerformLoeschtUndLiestDasAktuelleBild) {
    const auto m = NewMalflaeche();
    flaeche::Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    m->NeuesRechteck(10, 10, 8, 4);
    m->Hinzu(std::make_unique<flaeche::Radierer>(10, 8, 5));
    EXPECT_EQ(Bildtext(m->GetMatrix(), 9, 9, 11, 7),
              "...........\n"
              "......####.\n"
              ".........#.\n"
              ".........#.\n"
              ".#.......#.\n"
              ".#########.\n"
              "...........\n");
    // A shadow under row 10, one row lower.
    m->Hinzu(std::make_unique<flaeche::Schatten>(10, 10, 9));
    EXPECT_EQ(Bildtext(m->GetMatrix(), 9, 9, 11, 7),
              "...........\n"
              "......####.\n"
              "......####.\n"
              ".........#.\n"
              ".#.......#.\n"
              ".#########.\n"
              "...........\n");
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    EXPECT_EQ(schirm.Ganz, 0);
    m->SetzeRaster(schluessel(), nullptr);
}

// A shape handed over with Hinzu and moved or resized by the one who kept it: NeuZeichen and a
// drag step alike show it as it is.
TEST(Malflaeche, NeuZeichenUndZugschrittZeigenEineVerschobeneHinzugefuegteForm) {
    const auto m = NewMalflaeche();
    flaeche::Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    auto eigen = NewRechteck(1, 1, 2, 1);
    Rechteck& kasten = *eigen;
    m->Hinzu(std::move(eigen));
    m->NeuerPunkt(7, 0);
    Verschiebbar& fern = m->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(300, 300, 4, 4), "fern", std::make_unique<Ja>()));
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 8, 5),
              ".......#\n"
              ".###....\n"
              ".###....\n"
              "........\n"
              "........\n");

    kasten.Verschieben(3, 1);
    m->NeuZeichen();
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 8, 5),
              ".......#\n"
              "........\n"
              "....###.\n"
              "....###.\n"
              "........\n");

    // Moved again, and no redraw asked for: the next drag step of another shape shows it.
    kasten.Verschieben(-4, 1);
    m->Ziehen(schluessel(), 301.5f, 301.5f);
    m->Ziehen(schluessel(), 302.5f, 301.5f);
    EXPECT_EQ(fern.Objekt->GetX(), 301);
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 8, 5),
              ".......#\n"
              "........\n"
              "........\n"
              "###.....\n"
              "###.....\n");
    // Only its height changes, then only its width.
    kasten.Hoehe = 0;
    m->Ziehen(schluessel(), 303.5f, 301.5f);
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 8, 5),
              ".......#\n"
              "........\n"
              "........\n"
              "###.....\n"
              "........\n");
    kasten.Breite = 4;
    m->Ziehen(schluessel(), 304.5f, 301.5f);
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 8, 5),
              ".......#\n"
              "........\n"
              "........\n"
              "#####...\n"
              "........\n");
    EXPECT_TRUE(m->GetMatrix() == flaeche::vollesNeuZeichnen(*m));
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    m->SetzeRaster(schluessel(), nullptr);
}

// A learner's draggable shape is drawn in its place in the list, also when another shape is
// dragged: a shape registered after an eraser shows inside the eraser's square.
TEST(Malflaeche, EineZiehbareLernerformBleibtAnIhremPlatzInDerReihenfolge) {
    const auto m = NewMalflaeche();
    m->NeuesRechteck(0, 0, 9, 9);
    m->NeuesVerschiebbares(
        NewVerschiebbar(std::make_unique<flaeche::Radierer>(2, 2, 6), "r", std::make_unique<Ja>()));
    m->NeuesVerschiebbares(NewVerschiebbar(NewRechteck(3, 3, 2, 2), "k", std::make_unique<Ja>()));
    Verschiebbar& fern = m->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(300, 300, 4, 4), "fern", std::make_unique<Ja>()));
    const std::string bild =
        "##########\n"
        "#........#\n"
        "#.#......#\n"
        "#..###...#\n"
        "#..#.#...#\n"
        "#..###...#\n"
        "#........#\n"
        "#........#\n"
        "#........#\n"
        "##########\n";
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 10, 10), bild);
    m->Ziehen(schluessel(), 301.5f, 301.5f);
    m->Ziehen(schluessel(), 302.5f, 301.5f);
    EXPECT_EQ(fern.Objekt->GetX(), 301);
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 10, 10), bild);
    m->NeuZeichen();
    EXPECT_EQ(Bildtext(m->GetMatrix(), 0, 0, 10, 10), bild);
}

TEST(Malflaeche, RepaintOhneRasterTutNichts) {
    const auto m = NewMalflaeche();
    m->Repaint();
    ZaehlRaster raster;
    m->SetzeRaster(schluessel(), &raster);
    m->Repaint();
    m->SetzeRaster(schluessel(), nullptr);
    m->Repaint();
    m->NeuerPunkt(1, 1);
    EXPECT_EQ(raster.Aufrufe, 1);
}

// One thread draws while another paints and redraws; afterwards nothing may be lost or torn.
TEST(Malflaeche, ZeichnenWaehrendGemaltWird) {
    const auto m = NewMalflaeche();
    ZaehlRaster raster;
    m->SetzeRaster(schluessel(), &raster);
    constexpr int kFormen = 3000;
    std::atomic<bool> fertig{false};
    std::thread zeichner([&] {
        for (int i = 0; i < kFormen; ++i) {
            switch (i % 4) {
                case 0:
                    m->NeuerPunkt(i % 400, i % 500);
                    break;
                case 1:
                    m->NeuerKreis(i % 380, i % 480, i % 10);
                    break;
                case 2:
                    m->NeueLinie(i % 400, 0, 399 - i % 400, 499);
                    break;
                default:
                    m->NeuesRechteck(i % 300, i % 400, 20, 30);
                    break;
            }
        }
        fertig = true;
    });
    std::uint64_t schwarz = 0;
    do {
        for (int y = 0; y < 500; y += 7)
            for (int x = 0; x < 400; x += 7) schwarz += m->zeichnen(x, y, 400, 500) == S;
        m->NeuZeichen();
        Brettzugang::MitBild(*m, [&](const Matrix& bild, float zoom) {
            EXPECT_EQ(zoom, 1.0f);
            schwarz += bild.Punkte[0][0];
        });
    } while (!fertig);
    zeichner.join();
    EXPECT_GT(schwarz, 0u);

    const auto objekte = m->Objekte();
    ASSERT_EQ(objekte.size(), static_cast<std::size_t>(kFormen));
    for (int i = 0; i < kFormen; ++i) {
        EXPECT_EQ(objekte[i]->GetX(), i % 4 == 3 ? i % 300 : (i % 4 == 1 ? i % 380 : i % 400));
    }
    Matrix neu = NewMatrix();
    for (const Geo* g : objekte) g->Zeichnen(neu);
    EXPECT_TRUE(m->GetMatrix() == neu);
    EXPECT_GE(raster.Aufrufe, kFormen);
}

// A frame runs every frame function in the order they came, each told the seconds since its
// frame before (since it was added, for its first), and then shows the board afresh, so a shape
// moved in a function shows where it is. A function added in a frame runs from the next one.
// Without a function a frame does nothing and says so.
TEST(Zeichenpult, JedesBildMitSeinenSekunden) {
    auto pult = NewZeichenpultOhneFenster();
    ZaehlRaster raster;
    pult->Mal->SetzeRaster(schluessel(), &raster);
    using Uhr = std::chrono::steady_clock;
    EXPECT_FALSE(Brettzugang::Bild(*pult, Uhr::now()));

    Verschiebbar& ball = pult->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(0, 5, 1, 1), "Ball", std::make_unique<Ja>()));
    std::vector<std::pair<char, double>> log;
    bool dritte = false;
    pult->JedesBild(nullptr);
    const Uhr::time_point vorher = Uhr::now();
    pult->JedesBild([&](double s) {
        log.emplace_back('a', s);
        ball.Objekt->Verschieben(10, 0);
        if (!std::exchange(dritte, true))
            pult->JedesBild([&](double s2) { log.emplace_back('c', s2); });
    });
    pult->JedesBild([&](double s) { log.emplace_back('b', s); });
    const Uhr::time_point nachher = Uhr::now();
    const Uhr::time_point t1 = nachher + std::chrono::milliseconds(100);
    const auto sekunden = [](Uhr::duration d) { return std::chrono::duration<double>(d).count(); };
    EXPECT_TRUE(Brettzugang::Bild(*pult, t1));
    const Uhr::time_point nachBild = Uhr::now();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, 'a');
    EXPECT_EQ(log[1].first, 'b');
    for (const auto& [wer, s] : log) {
        EXPECT_GE(s, sekunden(t1 - nachher)) << wer;
        EXPECT_LE(s, sekunden(t1 - vorher)) << wer;
    }
    EXPECT_EQ(farbtext(*pult->Mal, 9, 5, 4, 3), ".##.\n.##.\n....\n");

    log.clear();
    const int aufgefrischt = raster.Aufrufe;
    const Uhr::time_point t2 = t1 + std::chrono::milliseconds(16);
    EXPECT_TRUE(Brettzugang::Bild(*pult, t2));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::make_pair('a', 0.016));
    EXPECT_EQ(log[1], std::make_pair('b', 0.016));
    EXPECT_EQ(log[2].first, 'c');
    EXPECT_GE(log[2].second, sekunden(t2 - nachBild)) << "since it was added";
    EXPECT_LE(log[2].second, sekunden(t2 - nachher)) << "since it was added";
    EXPECT_GT(raster.Aufrufe, aufgefrischt) << "the window is told";
    EXPECT_EQ(farbtext(*pult->Mal, 9, 5, 14, 2), "...........##.\n...........##.\n");

    // A clock that goes back gives no negative time.
    log.clear();
    EXPECT_TRUE(Brettzugang::Bild(*pult, t1));
    ASSERT_EQ(log.size(), 3u);
    for (const auto& [wer, s] : log) EXPECT_EQ(s, 0.0) << wer;
    pult->Mal->SetzeRaster(schluessel(), nullptr);
}

// What a frame function throws comes out of the frame when no handler takes it; the functions
// after it do not run in that frame.
TEST(Zeichenpult, JedesBildDasWirft) {
    auto pult = NewZeichenpultOhneFenster();
    int danach = 0;
    pult->JedesBild([](double) { throw std::runtime_error("Bild"); });
    pult->JedesBild([&](double) { ++danach; });
    EXPECT_THROW(Brettzugang::Bild(*pult, std::chrono::steady_clock::now()), std::runtime_error);
    EXPECT_EQ(danach, 0);
}
