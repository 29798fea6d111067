// The board's own shapes as a program of one's own makes them, through the public face and the
// C interface (gesicht/Lerner.cpp, built from the public headers alone): the surface knows the
// cells they wrote as exactly as for its own, the pointer the program keeps moves the board's
// shape, and a class of the program's own derived from them is still its own.

#include <gtest/gtest.h>
#include <zeichenpult/c/zeichenpult.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Flaechenhilfen.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "gesicht/Lerner.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Rechteck.h"
#include "schnittstelle/Handgriffe.h"

using namespace zeichenpult::intern;

using flaeche::Bildschirm;

namespace {

// A surface made and freed through the C interface, which also frees what the program handed
// over with its shapes, watched by a view that records every request.
class Gesicht : public ::testing::Test {
protected:
    zp_flaeche* fl = zp_flaeche_neu();
    Malflaeche& mal = *Handgriffe::Aus(fl);
    Bildschirm schirm{mal};

    void SetUp() override {
        ASSERT_NE(fl, nullptr);
        mal.SetzeRaster(schluessel(), &schirm);
    }
    void TearDown() override {
        mal.SetzeRaster(schluessel(), nullptr);
        zp_flaeche_frei(fl);
    }
};

struct Fall {
    const char* name;
    std::function<lerner::Form(zp_flaeche*)> machen;
    // The same shape drawn by the surface itself.
    std::function<void(Malflaeche&)> selbst;
    Zellbereich bereich;
};

const std::vector<Fall>& faelle() {
    static const std::vector<Fall> liste = {
        {"Rechteck am Rand",
         [](zp_flaeche* f) { return lerner::Rechteck(f, 390, 490, 50, 50); },
         [](Malflaeche& m) { m.NeuesRechteck(390, 490, 50, 50); },
         {390, 490, 399, 499}},
        {"Kreis",
         [](zp_flaeche* f) { return lerner::Kreis(f, 2, 2, 2); },
         [](Malflaeche& m) { m.NeuerKreis(2, 2, 2); },
         {2, 2, 6, 6}},
        {"Linie links hinaus",
         [](zp_flaeche* f) { return lerner::Linie(f, -5, 10, 8, 2); },
         [](Malflaeche& m) { m.NeueLinie(-5, 10, 3, 12); },
         {0, 11, 3, 12}},
    };
    return liste;
}

}  // namespace

TEST_F(Gesicht, FormenDesProgrammsMeldenGenauIhreZellen) {
    for (const Fall& fall : faelle()) {
        SCOPED_TRACE(fall.name);
        schirm.Auftraege.clear();
        const int nachgesehen = schirm.Nachgesehen;
        fall.machen(fl);
        ASSERT_EQ(schirm.Auftraege.size(), 1u);
        EXPECT_EQ(schirm.Auftraege[0], (std::vector<Zellbereich>{fall.bereich}));
        // Known at once: nothing to compare.
        EXPECT_EQ(schirm.Nachgesehen, nachgesehen);
    }
    EXPECT_EQ(schirm.Ganz, 0);
    EXPECT_TRUE(schirm.Gezeigt == mal.GetMatrix());
}

TEST_F(Gesicht, GehaltenerZeigerBewegtDieFormDesBretts) {
    std::vector<lerner::Form> formen;
    for (const Fall& fall : faelle()) formen.push_back(fall.machen(fl));
    for (const lerner::Form& f : formen) {
        lerner::Verschieben(f, 10, 20);
        lerner::Ausdehnen(f, 3, 4);
    }
    mal.NeuZeichen();
    const auto erwartet = NewMalflaeche();
    erwartet->NeuesRechteck(400, 510, 3, 4);
    erwartet->NeuerKreis(12, 22, 3);
    erwartet->NeueLinie(5, 30, 8, 34);
    EXPECT_TRUE(mal.GetMatrix() == erwartet->GetMatrix());
    EXPECT_EQ(lerner::Text(formen[0]), "Rechteck: 400 510 3 4");
    EXPECT_EQ(lerner::Text(formen[1]), "Kreis: 12 22 3");
    EXPECT_EQ(lerner::Text(formen[2]), "Linie: 5 30 3 4");
    EXPECT_EQ(lerner::Objekte(fl), "Rechteck: 400 510 3 4\nKreis: 12 22 3\nLinie: 5 30 3 4\n");
    // Copies have fields of their own.
    EXPECT_EQ(lerner::Kopien(formen[0]),
              "Rechteck: 400 510 3 4|Rechteck: 400 510 3 4|Rechteck: 401 511 3 4");
    EXPECT_EQ(lerner::Kopien(formen[2]), "Linie: 5 30 3 4|Rechteck: 5 30 3 4|Linie: 6 31 3 4");
    lerner::Verschieben(formen[0], -1, -1);
    lerner::Verschieben(formen[2], -1, -1);
    // A shape the surface made itself reaches the program as a copy.
    mal.NeuerKreis(50, 60, 7);
    EXPECT_EQ(lerner::Objekte(fl),
              "Rechteck: 400 510 3 4\nKreis: 12 22 3\nLinie: 5 30 3 4\nKreis: 50 60 7\n");
    // The board's inside sees the same fields.
    std::string innen;
    for (const Geo* g : mal.Objekte()) innen += g->String() + "\n";
    EXPECT_EQ(innen, lerner::Objekte(fl));
}

TEST_F(Gesicht, EineEigeneKlasseZeichnetSelbstUndIhrWurfKommtAn) {
    lerner::EigenesRechteck(fl, 10, 10, 4, 4, false);
    // A class of the program's own may draw what it likes: the surface compares.
    EXPECT_GT(schirm.Nachgesehen, 0);
    EXPECT_TRUE(schirm.Gezeigt == mal.GetMatrix());
    try {
        lerner::EigenesRechteck(fl, 20, 20, 2, 2, true);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "kaputt");
    }
    // Kept, with what it drew before it threw.
    EXPECT_EQ(lerner::Objekte(fl), "Rechteck: 10 10 4 4\nRechteck: 20 20 2 2\n");
    const auto erwartet = NewMalflaeche();
    erwartet->NeuesRechteck(10, 10, 4, 4);
    erwartet->NeuesRechteck(20, 20, 2, 2);
    EXPECT_TRUE(mal.GetMatrix() == erwartet->GetMatrix());
}
