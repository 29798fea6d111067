// The board's own shapes as a program of one's own makes them, through the public face and the
// C interface (gesicht/Lerner.cpp, built from the public headers alone): the surface knows the
// cells they wrote as exactly as for its own, the pointer the program keeps moves the board's
// shape, and a class of the program's own derived from them is still its own.

#include <gtest/gtest.h>
#include <zeichenpult/c/zeichenpult.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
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
#include "modell/Text.h"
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
    // Copies have fields of their own; copied as the base, a line is sliced to it, as C++
    // slices, and draws as the base does.
    EXPECT_EQ(lerner::Kopien(formen[0]),
              "Rechteck: 400 510 3 4|Rechteck: 400 510 3 4|Rechteck: 401 511 3 4");
    EXPECT_EQ(lerner::Kopien(formen[2]), "Rechteck: 5 30 3 4|Rechteck: 5 30 3 4|Linie: 6 31 3 4");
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

TEST_F(Gesicht, DieFormenDerFuenfTypenSindDieObjekteDesBretts) {
    EXPECT_EQ(
        lerner::DieselbenObjekte(fl),
        "Geo(101 2)\nKreis: 3 4 50\nLinie: 6 7 8 -9\nRechteck: 10 110 12 13\nText: 14 15 cd\n");
    const auto erwartet = NewMalflaeche();
    erwartet->NeuerPunkt(101, 2);
    erwartet->NeuerKreis(3, 4, 50);
    erwartet->NeueLinie(6, 7, 14, -2);
    erwartet->NeuesRechteck(10, 110, 12, 13);
    erwartet->Hinzu(NewText(14, 15, "cd"));
    mal.NeuZeichen();
    EXPECT_TRUE(mal.GetMatrix() == erwartet->GetMatrix());
    // Taken off one by one, then all: each goes with what the program made of it.
    const std::vector<const Geo*> objekte = mal.Objekte();
    ASSERT_EQ(objekte.size(), 5u);
    EXPECT_TRUE(mal.Entfernen(*objekte[1]));
    EXPECT_EQ(lerner::Objekte(fl),
              "Geo(101 2)\nLinie: 6 7 8 -9\nRechteck: 10 110 12 13\nText: 14 15 cd\n");
    mal.Leeren();
    EXPECT_EQ(lerner::Objekte(fl), "");
}

TEST_F(Gesicht, EineEigeneKlasseLiegtSoAusgerichtetWieSieVerlangt) {
    EXPECT_EQ(lerner::AusgerichtetesEigenes(fl), 0u);
    const auto erwartet = NewMalflaeche();
    erwartet->NeuerKreis(30, 30, 3);
    EXPECT_TRUE(mal.GetMatrix() == erwartet->GetMatrix());
}

TEST_F(Gesicht, DieFormenEntstehenAufJedeWeiseDerSprache) {
    EXPECT_EQ(lerner::Schreibweisen(),
              "Rechteck: 1 2 3 4|Kreis: 5 6 7|Linie: 8 9 10 11|Text: 12 13 a|Geo(14 15)");
}

TEST_F(Gesicht, DieFormEinesEintragsGehtVorOderNachIhremGesicht) {
    EXPECT_EQ(lerner::Eintrag(fl, true), "Rechteck: 20 30 4 5");
    EXPECT_TRUE(mal.Klickbar().empty());
    // This one goes with the surface.
    EXPECT_EQ(lerner::Eintrag(fl, false), "Rechteck: 20 30 4 5");
    EXPECT_EQ(mal.Klickbar().size(), 1u);
}

namespace {

// An object of a C caller's own that holds a shape's fields.
struct Felder {
    int64_t xy[2];
    int64_t ab[2];
};

}  // namespace

// What the C interface promises a caller of its blocks: the caller's object and the board's
// shape in one block, the shape drawing from the object's fields where they are, and writing
// them when the board moves it; once the surface takes it over, the block goes with the shape.
TEST_F(Gesicht, EinUebernommenerBlockGehtMitSeinerForm) {
    void* a = zp_block_neu(ZP_RECHTECK, sizeof(Felder));
    void* b = zp_block_neu(ZP_TEXT, sizeof(Felder));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
    auto* ra = new (a) Felder{{1, 2}, {3, 4}};
    auto* rb = new (b) Felder{{10, 10}, {0, 0}};
    zp_form* fa = zp_feldform_neu(a, ZP_RECHTECK, ra->xy, ra->ab, nullptr, nullptr, false);
    zp_form* fb =
        zp_feldform_neu(b, ZP_TEXT, rb->xy, nullptr, nullptr, zp_text_neu(0, 0, "x", 1), false);
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(zp_form_art(fa), ZP_RECHTECK);
    EXPECT_EQ(zp_form_feld(fa, ZP_FELD_HOEHE), &ra->ab[1]);
    ASSERT_EQ(zp_flaeche_hinzu(fl, fa, nullptr, nullptr), ZP_OK);
    ASSERT_EQ(zp_flaeche_hinzu(fl, fb, nullptr, nullptr), ZP_OK);
    // The exact cells, as for the board's own: those of the glyph.
    EXPECT_EQ(schirm.Auftraege.back(), (std::vector<Zellbereich>{{10, 12, 14, 16}}));
    void* liste[2] = {};
    EXPECT_EQ(zp_flaeche_objekte(fl, liste, 2, nullptr, nullptr), 2u);
    EXPECT_EQ(liste[0], a);
    EXPECT_EQ(liste[1], b);
    bool da = false;
    EXPECT_EQ(zp_flaeche_versetzen(fl, fa, 5, 6, &da), ZP_OK);
    EXPECT_TRUE(da);
    EXPECT_EQ(ra->xy[0], 5);
    EXPECT_EQ(ra->xy[1], 6);
    EXPECT_EQ(schirm.Auftraege.back(), (std::vector<Zellbereich>{{1, 2, 4, 6}, {5, 6, 8, 10}}));
    // A field the caller writes is drawn from where it is.
    ra->ab[0] = 7;
    rb->xy[1] = 20;
    EXPECT_EQ(zp_flaeche_nachziehen(fl), ZP_OK);
    const std::unique_ptr<Malflaeche> selbst = NewMalflaeche();
    selbst->NeuesRechteck(5, 6, 7, 4);
    selbst->Hinzu(NewText(10, 20, "x"));
    EXPECT_EQ(mal.GetMatrix(), selbst->GetMatrix());
    EXPECT_EQ(flaeche::vollesNeuZeichnen(mal), selbst->GetMatrix());
    EXPECT_EQ(zp_flaeche_entfernen(fl, fa, &da), ZP_OK);
    EXPECT_TRUE(da);
    // The text's block goes with the surface's shapes; the sanitizer's build sees a leak.
    EXPECT_EQ(zp_flaeche_leeren(fl), ZP_OK);
}

// A block whose object keeps its hold, and what the board refuses: a second shape in one block,
// a field outside the object, a text's content in a block without room for it, a shape that is
// no text as content.
TEST_F(Gesicht, EinBlockHaeltBisZumLetztenUndNimmtNurFelderDesObjekts) {
    for (bool formZuerst : {true, false}) {
        void* k = zp_block_neu(ZP_KREIS, sizeof(Felder));
        ASSERT_NE(k, nullptr);
        auto* f = new (k) Felder{{1, 1}, {2, 0}};
        zp_form* kreis = zp_feldform_neu(k, ZP_KREIS, f->xy, f->ab, nullptr, nullptr, true);
        ASSERT_NE(kreis, nullptr);
        EXPECT_EQ(zp_feldform_neu(k, ZP_KREIS, f->xy, f->ab, nullptr, nullptr, true), nullptr);
        EXPECT_TRUE(zp_form_ist_enthalten(kreis, 3, 3));
        // Either may go first; the object's fields stay readable while it holds the block.
        if (formZuerst) {
            zp_form_frei(kreis);
            EXPECT_EQ(f->ab[0], 2);
            zp_block_frei(k);
        } else {
            zp_block_frei(k);
            EXPECT_TRUE(zp_form_ist_enthalten(kreis, 3, 3));
            zp_form_frei(kreis);
        }
    }
    void* r = zp_block_neu(ZP_RECHTECK, sizeof(Felder));
    ASSERT_NE(r, nullptr);
    auto* f = new (r) Felder{{1, 1}, {2, 2}};
    int64_t woanders[2] = {0, 0};
    EXPECT_EQ(zp_feldform_neu(r, ZP_RECHTECK, woanders, f->ab, nullptr, nullptr, false), nullptr);
    EXPECT_EQ(zp_feldform_neu(r, ZP_RECHTECK, f->xy, nullptr, nullptr, nullptr, false), nullptr);
    EXPECT_EQ(zp_feldform_neu(r, 99, f->xy, f->ab, nullptr, nullptr, false), nullptr);
    zp_form* text = zp_text_neu(0, 0, "a", 1);
    EXPECT_EQ(zp_feldform_neu(r, ZP_TEXT, f->xy, nullptr, nullptr, text, false), nullptr);
    void* t = zp_block_neu(ZP_TEXT, sizeof(Felder));
    ASSERT_NE(t, nullptr);
    auto* ft = new (t) Felder{{1, 1}, {0, 0}};
    zp_form* keinText = zp_punkt_neu(0, 0);
    EXPECT_EQ(zp_feldform_neu(t, ZP_TEXT, ft->xy, nullptr, nullptr, keinText, false), nullptr);
    zp_form_frei(keinText);
    // Nothing was taken: the caller still owns all of it.
    zp_form_frei(text);
    zp_block_frei(r);
    zp_block_frei(t);
}
