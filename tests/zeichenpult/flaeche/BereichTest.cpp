// The areas the surface asks its view to refresh, and the redraws that take over what they can
// prove unchanged: the picture must be the one the operations define, and every changed pixel
// must lie in an area that was asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Bildtext.h"
#include "Empfaenger.h"
#include "Flaechenhilfen.h"
#include "Testzugang.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/MausInterface.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

using flaeche::Bildschirm;
using flaeche::vollesNeuZeichnen;

TEST(Bereiche, NeueFormMeldetDieZellenIhrerPixel) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    m->NeuerKreis(2, 2, 2);
    m->NeueLinie(-5, 10, 3, 12);
    m->NeuesRechteck(390, 490, 50, 50);
    // Wholly off the board: nothing to repaint.
    m->NeuerPunkt(-1, 3);
    ASSERT_EQ(schirm.Auftraege.size(), 4u);
    EXPECT_EQ(schirm.Auftraege[0], (std::vector<Zellbereich>{{2, 2, 6, 6}}));
    EXPECT_EQ(schirm.Auftraege[1], (std::vector<Zellbereich>{{0, 11, 3, 12}}));
    EXPECT_EQ(schirm.Auftraege[2], (std::vector<Zellbereich>{{390, 490, 399, 499}}));
    EXPECT_TRUE(schirm.Auftraege[3].empty());
    EXPECT_EQ(schirm.Ganz, 0);
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    m->SetzeRaster(schluessel(), nullptr);
}

TEST(Bereiche, ZugschrittMeldetAltenUndNeuenOrt) {
    const auto m = NewMalflaeche();
    for (int i = 0; i < 1000; ++i) m->NeueLinie(i % 400, 0, 399 - i % 400, 499);
    m->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(100, 100, 40, 40), "Kasten", std::make_unique<Ja>()));
    Bildschirm schirm(*m);
    schirm.Gezeigt = m->GetMatrix();
    m->SetzeRaster(schluessel(), &schirm);
    // The drag start picks the box up; the first step moves it 60 cells right and 70 down.
    m->Ziehen(schluessel(), 101.5f, 101.5f);
    schirm.Auftraege.clear();
    m->Ziehen(schluessel(), 161.5f, 171.5f);
    ASSERT_EQ(schirm.Auftraege.size(), 1u);
    // Old and new outlines, each tightened to the pixels that really changed: the lines
    // through the old place keep some of its pixels set.
    const std::vector<Zellbereich>& b = schirm.Auftraege[0];
    ASSERT_EQ(b.size(), 2u);
    const auto innerhalb = [](const Zellbereich& b, const Zellbereich& rahmen) {
        return !b.Leer() && b.Links >= rahmen.Links && b.Rechts <= rahmen.Rechts &&
               b.Oben >= rahmen.Oben && b.Unten <= rahmen.Unten;
    };
    EXPECT_TRUE(innerhalb(b[0], {100, 100, 140, 140}));
    EXPECT_TRUE(innerhalb(b[1], {160, 170, 200, 210}));
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    EXPECT_TRUE(m->GetMatrix() == vollesNeuZeichnen(*m));

    // A step within the same cell changes nothing, and nothing is asked for.
    schirm.Auftraege.clear();
    m->Ziehen(schluessel(), 161.9f, 171.9f);
    ASSERT_EQ(schirm.Auftraege.size(), 1u);
    EXPECT_TRUE(schirm.Auftraege[0].empty());
    m->SetzeRaster(schluessel(), nullptr);
}

namespace {

// The matrix as the operations define it, kept beside the surface with the same shapes: a new
// shape is drawn into the current matrix, NeuZeichen and every drag step that moves something
// draw everything afresh, AlleZeichnen draws everything over the current matrix.
struct Vorbild {
    Matrix m = NewMatrix();
    void dazu(const Geo& g) { g.Zeichnen(m); }
    void neu(const Malflaeche& f) { m = vollesNeuZeichnen(f); }
    void alle(const Malflaeche& f) {
        for (const Geo* g : f.Objekte()) g->Zeichnen(m);
        for (const Verschiebbar* v : f.Klickbar()) v->Objekt->Zeichnen(m);
    }
};

struct Zufallsfall {
    const char* name;
    unsigned saat;
    // Whether shapes of a learner's own types (that clear and read pixels) are added, and
    // whether they are registered as draggable.
    bool lernerformen;
    bool lernerformenZiehbar;
};

}  // namespace

// Random steps: the surface's own shapes, shapes handed over with Hinzu and kept by the caller,
// draggable entries, with and without a learner's own shapes that clear and read pixels; moves
// and changed extents of kept and draggable shapes behind the surface's back, followed by
// NeuZeichen, AlleZeichnen or nothing at all; and drags. After every step the matrix is the one the
// operations define, and the view that repainted only the areas asked for shows it, once a redraw
// has followed AlleZeichnen.
TEST(Bereiche, GleichDenDefiniertenOperationen) {
    const Zufallsfall faelle[] = {
        {"eigene Formen", 12, false, false},       {"eigene Formen", 31, false, false},
        {"Lernerformen", 12, true, true},          {"Lernerformen", 77, true, true},
        {"ziehbare Lernerformen", 5, false, true}, {"ziehbare Lernerformen", 9, false, true},
    };
    for (const Zufallsfall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.name << ", seed " << fall.saat);
        std::mt19937 zufall(fall.saat);
        const auto zahl = [&](int a, int b) {
            return std::uniform_int_distribution<int>(a, b)(zufall);
        };
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        Vorbild vorbild;
        // A new shape of one of the board's types, or now and then of a learner's.
        const auto neueForm = [&](int groesse, bool lerner) -> std::unique_ptr<Geo> {
            const std::int64_t x = zahl(-20, 400), y = zahl(-20, 500);
            switch (zahl(0, lerner ? 6 : 3)) {
                case 0:
                    return NewRechteck(x, y, zahl(0, groesse), zahl(0, groesse));
                case 1:
                    return NewKreis(x, y, zahl(0, groesse / 2));
                case 2:
                    return NewLinie(x, y, zahl(-groesse, groesse), zahl(-groesse, groesse));
                case 3:
                    return NewPunkt(zahl(0, 399), zahl(0, 499));
                case 4:
                    return std::make_unique<flaeche::Radierer>(x, y, zahl(1, groesse / 2));
                case 5:
                    return std::make_unique<flaeche::Schatten>(x, y, zahl(1, groesse));
                default:
                    return std::make_unique<flaeche::Loch>(x, y, zahl(2, groesse),
                                                           zahl(2, groesse));
            }
        };
        // The shapes someone else holds: handed over with Hinzu, or of draggable entries.
        std::vector<Geo*> gehalten;
        std::vector<Verschiebbar*> eintraege;
        // AlleZeichnen changed pixels that no refresh has shown yet.
        bool nichtGezeigt = false;
        for (int schritt = 0; schritt < 500; ++schritt) {
            switch (zahl(0, 7)) {
                case 0:
                    m->NeuerKreis(zahl(-50, 420), zahl(-50, 520), zahl(0, 60));
                    vorbild.dazu(*m->Objekte().back());
                    break;
                case 1:
                    m->NeueLinie(zahl(-100, 500), zahl(-100, 600), zahl(-100, 500),
                                 zahl(-100, 600));
                    vorbild.dazu(*m->Objekte().back());
                    break;
                case 2: {
                    std::unique_ptr<Geo> form = neueForm(80, fall.lernerformen);
                    gehalten.push_back(form.get());
                    m->Hinzu(std::move(form));
                    vorbild.dazu(*gehalten.back());
                    break;
                }
                case 3:
                    if (eintraege.size() < 8) {
                        Verschiebbar& eintrag = m->NeuesVerschiebbares(NewVerschiebbar(
                            neueForm(60, fall.lernerformenZiehbar), "e", std::make_unique<Ja>()));
                        eintraege.push_back(&eintrag);
                        vorbild.dazu(*eintrag.Objekt);
                    }
                    break;
                case 4:
                case 5: {
                    // Moved by whoever holds it; then a redraw, or none.
                    std::vector<Geo*> formen = gehalten;
                    for (Verschiebbar* e : eintraege) formen.push_back(e->Objekt.get());
                    if (formen.empty()) break;
                    Geo& g = *formen[static_cast<std::size_t>(
                        zahl(0, static_cast<int>(formen.size()) - 1))];
                    // Now and then its extent changes instead.
                    if (auto* r = dynamic_cast<Rechteck*>(&g); r && zahl(0, 2) == 0) {
                        (zahl(0, 1) == 0 ? r->Breite : r->Hoehe) += zahl(1, 5);
                    } else if (auto* l = dynamic_cast<Linie*>(&g); l && zahl(0, 2) == 0) {
                        (zahl(0, 1) == 0 ? l->Breite : l->Hoehe) += zahl(-5, 5);
                    } else if (auto* k = dynamic_cast<Kreis*>(&g); k && zahl(0, 2) == 0) {
                        k->Radius += zahl(-3, 3);
                    } else {
                        g.Verschieben(zahl(-30, 30), zahl(-30, 30));
                    }
                    switch (zahl(0, 3)) {
                        case 0:
                            m->NeuZeichen();
                            vorbild.neu(*m);
                            nichtGezeigt = false;
                            break;
                        case 1:
                            // Refreshes nothing; the next redraw shows what it drew.
                            m->AlleZeichnen();
                            vorbild.alle(*m);
                            nichtGezeigt = true;
                            break;
                        default:
                            // The next drag step must show it.
                            break;
                    }
                    break;
                }
                default: {
                    // A drag of whatever lies under the pointer, over a few steps, at a point
                    // of an entry's shape or anywhere. Every step that moves redraws.
                    float x = static_cast<float>(zahl(0, 399)) + 0.5f;
                    float y = static_cast<float>(zahl(0, 499)) + 0.5f;
                    if (!eintraege.empty() && zahl(0, 1) == 0) {
                        const auto [gx, gy] = flaeche::griff(
                            *eintraege[static_cast<std::size_t>(
                                           zahl(0, static_cast<int>(eintraege.size()) - 1))]
                                 ->Objekt);
                        x = static_cast<float>(gx) + 0.5f;
                        y = static_cast<float>(gy) + 0.5f;
                    }
                    m->Ziehen(schluessel(), x, y);
                    if (m->Dragging()) {
                        vorbild.neu(*m);
                        nichtGezeigt = false;
                    }
                    for (int i = 0; i < 3 && m->Dragging(); ++i) {
                        m->Ziehen(schluessel(), x + static_cast<float>(zahl(-40, 40)),
                                  y + static_cast<float>(zahl(-40, 40)));
                        vorbild.neu(*m);
                    }
                    if (m->Dragging()) {
                        m->ZiehenBeendet(schluessel(), false);
                        vorbild.neu(*m);
                    }
                    break;
                }
            }
            const Matrix jetzt = m->GetMatrix();
            ASSERT_TRUE(jetzt == vorbild.m) << "step " << schritt;
            if (!nichtGezeigt) {
                ASSERT_TRUE(schirm.Gezeigt == jetzt) << "step " << schritt;
            }
        }
        EXPECT_GT(schirm.Auftraege.size(), 100u);
        m->SetzeRaster(schluessel(), nullptr);
    }
}

TEST(Bereiche, FesthaltenKopiertMatrixUndZoom) {
    const auto m = NewMalflaeche();
    m->NeuerPunkt(7, 9);
    m->Zoom = 2.5f;
    Bildstand stand;
    Brettzugang::Festhalten(*m, stand);
    EXPECT_TRUE(stand.Bild == m->GetMatrix());
    EXPECT_EQ(stand.Zoom, 2.5f);
    m->NeuerPunkt(8, 9);
    EXPECT_FALSE(stand.Bild.IstGesetzt(8, 9));
}

// A partial copy takes the cells of its area, clipped to the board, and the zoom; every other
// cell keeps what the copy held before.
TEST(Bereiche, FesthaltenEinesBereichsKopiertNurIhn) {
    const auto m = NewMalflaeche();
    m->NeuesRechteck(5, 5, 10, 10);
    m->NeuerPunkt(399, 499);
    m->Zoom = 3.0f;
    Bildstand stand;
    for (auto& spalte : stand.Bild.Punkte) spalte.fill(true);
    Brettzugang::Festhalten(*m, stand, {4, 6, 9, 8});
    EXPECT_EQ(stand.Zoom, 3.0f);
    const Matrix quelle = m->GetMatrix();
    for (std::int64_t x = 0; x < Matrix::Breite; ++x) {
        for (std::int64_t y = 0; y < Matrix::Hoehe; ++y) {
            const bool imBereich = x >= 4 && x <= 9 && y >= 6 && y <= 8;
            ASSERT_EQ(stand.Bild.IstGesetzt(x, y), imBereich ? quelle.IstGesetzt(x, y) : true)
                << x << "," << y;
        }
    }
    // Column 5 is set in rows 6 to 8, column 4 is not.
    EXPECT_TRUE(stand.Bild.IstGesetzt(5, 7));
    EXPECT_FALSE(stand.Bild.IstGesetzt(4, 7));

    // An area reaching beyond the board takes its part of the board; an empty one only the zoom.
    m->Zoom = 0.5f;
    Brettzugang::Festhalten(*m, stand, {-100, -100, 1000, 1000});
    EXPECT_TRUE(stand.Bild == quelle);
    for (auto& spalte : stand.Bild.Punkte) spalte.fill(true);
    m->Zoom = 2.0f;
    Brettzugang::Festhalten(*m, stand, {});
    Brettzugang::Festhalten(*m, stand, {500, 600, 700, 800});
    EXPECT_EQ(stand.Zoom, 2.0f);
    EXPECT_TRUE(stand.Bild.IstGesetzt(200, 200));
}
