// The areas the surface asks its view to refresh, and the redraw that starts from the fixed
// shapes' pixels: the picture must be the full redraw's, and every changed pixel must lie in an
// area that was asked for.

#include <gtest/gtest.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Verschiebbar.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Bildstand.h"
#include "Bildtext.h"
#include "Empfaenger.h"
#include "Raster.h"
#include "Testzugang.h"

using namespace zeichenpult;

namespace {

// Keeps its own copy of the picture and updates it only in the areas it is told of, as a view
// that repaints only those would; a full refresh copies everything.
class Bildschirm : public Raster {
public:
    explicit Bildschirm(const Malflaeche& m) : mal(m) {}
    Matrix Gezeigt;
    std::vector<std::vector<Zellbereich>> Auftraege;
    int Ganz = 0;

    void Auffrischen() override {
        ++Ganz;
        Gezeigt = mal.GetMatrix();
    }
    void BereicheAuffrischen(std::span<const Zellbereich> bereiche) override {
        Auftraege.emplace_back(bereiche.begin(), bereiche.end());
        const Matrix jetzt = mal.GetMatrix();
        for (const Zellbereich& b : bereiche) {
            for (std::int64_t x = b.Links; x <= b.Rechts; ++x)
                for (std::int64_t y = b.Oben; y <= b.Unten; ++y)
                    Gezeigt.Punkte[x][y] = jetzt.Punkte[x][y];
        }
    }

private:
    const Malflaeche& mal;
};

// What the matrix must be: every shape of Objekte, then every draggable shape, drawn afresh.
Matrix vollesNeuZeichnen(const Malflaeche& m) {
    Matrix neu = NewMatrix();
    for (const Geo* g : m.Objekte()) g->Zeichnen(neu);
    for (const Verschiebbar* v : m.Klickbar()) v->Objekt->Zeichnen(neu);
    return neu;
}

}  // namespace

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

// Random shapes, draggable entries and drags, with shapes moved behind the surface's back and
// drawn by AlleZeichnen: after every step the matrix is the full redraw's, and the view that
// repainted only the areas asked for shows it.
TEST(Bereiche, GleichDemVollenNeuZeichnen) {
    std::mt19937 zufall(12);
    const auto zahl = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(zufall);
    };
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    // The draggable shapes, owned by their entries and moved behind the surface's back.
    std::vector<Geo*> formen;
    for (int schritt = 0; schritt < 600; ++schritt) {
        switch (zahl(0, 6)) {
            case 0:
                m->NeuerKreis(zahl(-50, 420), zahl(-50, 520), zahl(0, 60));
                break;
            case 1:
                m->NeueLinie(zahl(-100, 500), zahl(-100, 600), zahl(-100, 500), zahl(-100, 600));
                break;
            case 2:
                if (formen.size() < 6) {
                    std::unique_ptr<Geo> form;
                    switch (zahl(0, 2)) {
                        case 0:
                            form = NewRechteck(zahl(-20, 400), zahl(-20, 500), zahl(0, 80),
                                               zahl(0, 80));
                            break;
                        case 1:
                            form = NewKreis(zahl(-20, 400), zahl(-20, 500), zahl(0, 40));
                            break;
                        default:
                            form = NewPunkt(zahl(0, 399), zahl(0, 499));
                            break;
                    }
                    Verschiebbar& eintrag = m->NeuesVerschiebbares(
                        NewVerschiebbar(std::move(form), "e", std::make_unique<Ja>()));
                    ASSERT_EQ(m->Klickbar().back(), &eintrag);
                    formen.push_back(eintrag.Objekt.get());
                }
                break;
            case 3:
                // Moved by its owner, then the surface redraws.
                if (!formen.empty()) {
                    Geo& g = *formen[static_cast<std::size_t>(
                        zahl(0, static_cast<int>(formen.size()) - 1))];
                    g.Verschieben(zahl(-30, 30), zahl(-30, 30));
                    if (zahl(0, 3) == 0) m->AlleZeichnen();
                    m->NeuZeichen();
                }
                break;
            default: {
                // A drag of whatever lies under the pointer, over a few steps.
                const float x = static_cast<float>(zahl(0, 399)) + 0.5f;
                const float y = static_cast<float>(zahl(0, 499)) + 0.5f;
                m->Ziehen(schluessel(), x, y);
                for (int i = 0; i < 3; ++i)
                    m->Ziehen(schluessel(), x + static_cast<float>(zahl(-40, 40)),
                              y + static_cast<float>(zahl(-40, 40)));
                m->ZiehenBeendet(schluessel(), false);
                break;
            }
        }
        const Matrix jetzt = m->GetMatrix();
        ASSERT_TRUE(jetzt == vollesNeuZeichnen(*m)) << "step " << schritt;
        ASSERT_TRUE(schirm.Gezeigt == jetzt) << "step " << schritt;
    }
    EXPECT_GT(schirm.Auftraege.size(), 100u);
    m->SetzeRaster(schluessel(), nullptr);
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
