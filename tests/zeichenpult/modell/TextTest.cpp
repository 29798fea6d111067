// The text shape and the board's pixel font: the glyphs as they look, a box for what the font
// has not, lines, the hit test, clipping far off the board, and a text set on a board from any
// thread shown at once with only its own pixels refreshed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Bildtext.h"
#include "Empfaenger.h"
#include "Flaechenhilfen.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "modell/Kreis.h"
#include "modell/Matrix.h"
#include "modell/Schrift.h"
#include "modell/Text.h"

using namespace zeichenpult::intern;

using flaeche::Bildschirm;

namespace {

Matrix gezeichnet(const std::string& inhalt, std::int64_t x = 0, std::int64_t y = 0) {
    Matrix m = NewMatrix();
    NewText(x, y, inhalt)->Zeichnen(m);
    return m;
}

const std::string kasten =
    "#####\n"
    "#...#\n"
    "#...#\n"
    "#...#\n"
    "#...#\n"
    "#...#\n"
    "#####\n";

void pruefen(const Malflaeche& m, const Bildschirm& schirm, const std::string& wo) {
    EXPECT_EQ(flaeche::Abweichung(m, schirm), "") << wo;
}

}  // namespace

// Two glyphs side by side, one blank column apart, from the anchor.
TEST(Text, AUndSzSoWieGezeichnet) {
    EXPECT_EQ(Bildtext(gezeichnet("Aß", 2, 1), 0, 0, 15, 9),
              "...............\n"
              "...###...##....\n"
              "..#...#.#..#...\n"
              "..#...#.#..#...\n"
              "..#####.#.##...\n"
              "..#...#.#...#..\n"
              "..#...#.#...#..\n"
              "..#...#.#.##...\n"
              "...............\n");
    EXPECT_EQ(Bildtext(gezeichnet("gÜ"), 0, 0, 11, 7),
              "......#...#\n"
              "...........\n"
              ".####.#...#\n"
              "#...#.#...#\n"
              ".####.#...#\n"
              "....#.#...#\n"
              ".###...###.\n");
}

// Every character the font promises has a glyph of its own, none the box and no two alike
// (the blank aside, which sets nothing).
TEST(Text, JedesZeichenHatSeineGlyphe) {
    std::u32string alle = U"0123456789ÄÖÜäöüß!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~°§€";
    for (char32_t c = U'A'; c <= U'Z'; ++c) alle += c;
    for (char32_t c = U'a'; c <= U'z'; ++c) alle += c;
    std::set<std::vector<std::uint8_t>> gesehen;
    const Schrift::Glyphe& box = Schrift::Von(U'\u263A');
    for (char32_t c : alle) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c));
        EXPECT_TRUE(Schrift::Hat(c));
        const Schrift::Glyphe& g = Schrift::Von(c);
        const std::vector<std::uint8_t> zeilen(g.Zeilen.begin(), g.Zeilen.end());
        EXPECT_NE(zeilen, std::vector<std::uint8_t>(box.Zeilen.begin(), box.Zeilen.end()));
        EXPECT_NE(zeilen, std::vector<std::uint8_t>(7, 0));
        EXPECT_TRUE(gesehen.insert(zeilen).second) << "a glyph twice";
    }
    EXPECT_TRUE(Schrift::Hat(U' '));
    EXPECT_EQ(AnzahlGesetzt(gezeichnet(" ")), 0);
}

// What the font has not, and what is no UTF-8, is a box, one for each character or stray byte.
TEST(Text, UnbekanntesIstEinKasten) {
    struct Fall {
        const char* Name;
        std::string Inhalt;
        std::size_t Kaesten;
    };
    const Fall faelle[] = {
        {"a character the font has not", "\u263A", 1},
        {"a control character", "\t", 1},
        {"a stray byte", "\xff", 1},
        {"a sequence cut short", "\xc3", 1},
        {"an overlong slash", "\xc0\xaf", 2},
        {"a surrogate", "\xed\xa0\x80", 3},
        {"beyond Unicode", "\xf4\x90\x80\x80", 4},
        {"a carriage return alone", "\r", 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const Matrix m = gezeichnet(fall.Inhalt);
        for (std::size_t i = 0; i < fall.Kaesten; ++i)
            EXPECT_EQ(Bildtext(m, static_cast<std::int64_t>(i) * 6, 0, 5, 7), kasten) << i;
        EXPECT_EQ(AnzahlGesetzt(m), static_cast<int>(fall.Kaesten) * 20);
    }
}

// "\n" starts a line 8 rows lower at the anchor's column; "\r\n" as well.
TEST(Text, NeueZeileAchtTiefer) {
    for (const std::string& inhalt : {std::string("Ab\n|"), std::string("Ab\r\n|")}) {
        const Matrix m = gezeichnet(inhalt, 10, 20);
        Matrix erwartet = NewMatrix();
        NewText(10, 20, "Ab")->Zeichnen(erwartet);
        NewText(10, 28, "|")->Zeichnen(erwartet);
        EXPECT_TRUE(m == erwartet);
    }
    EXPECT_EQ(NewText(1, 2, "Hallo")->String(), "Text: 1 2 Hallo");
}

// Hit inside the rectangle around the glyphs, its edges included, and nowhere else; an empty text
// nowhere.
TEST(Text, TrefferImRechteckDerGlyphen) {
    const auto t = NewText(100, 50, "AB\nC");
    struct Fall {
        std::int64_t X, Y;
        bool Treffer;
    };
    // Two glyphs wide (11 columns), two lines high (15 rows).
    const Fall faelle[] = {{100, 50, true},  {110, 50, true}, {111, 50, false}, {100, 64, true},
                           {100, 65, false}, {110, 64, true}, {99, 55, false},  {105, 49, false},
                           {108, 60, true},  {110, 65, false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(t->IstEnthalten(f.X, f.Y), f.Treffer) << f.X << " " << f.Y;
    EXPECT_FALSE(NewText(100, 50, "")->IstEnthalten(100, 50));
    const std::int64_t gross = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(NewText(gross - 2, gross - 2, "A")->IstEnthalten(gross, gross));
}

// Partly off the board only the visible part is drawn; at the ends of the range nothing, and no
// overflow (the undefined-behaviour sanitizer watches).
TEST(Text, AmRandUndFernAb) {
    EXPECT_EQ(Bildtext(gezeichnet("A", -3, -1), 0, 0, 3, 7),
              ".#.\n"
              ".#.\n"
              "##.\n"
              ".#.\n"
              ".#.\n"
              ".#.\n"
              "...\n");
    const std::int64_t gross = std::numeric_limits<std::int64_t>::max();
    const std::int64_t klein = std::numeric_limits<std::int64_t>::min();
    for (const auto& [x, y] :
         {std::pair{gross - 3, std::int64_t{0}}, std::pair{std::int64_t{0}, gross},
          std::pair{klein, klein}, std::pair{klein, std::int64_t{0}}})
        EXPECT_EQ(AnzahlGesetzt(gezeichnet("AAAA\nBBBB", x, y)), 0) << x << " " << y;
    Matrix m = NewMatrix();
    NewText(396, 496, "AAAA\nAAAA")->Zeichnen(m);
    EXPECT_EQ(Bildtext(m, 396, 496, 4, 4),
              ".###\n"
              "#...\n"
              "#...\n"
              "####\n");
}

// On a board a text set anew is shown at once: only its old and new cells are refreshed, never
// the whole view; a text among shapes of a learner's own gives the full redraw as well.
TEST(Text, SetTextAufDemBrett) {
    for (const bool lerner : {false, true}) {
        SCOPED_TRACE(lerner ? "with a learner's shape" : "the board's own shapes");
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        m->NeuerKreis(0, 0, 100);
        if (lerner) m->Hinzu(std::make_unique<flaeche::Radierer>(20, 20, 10));
        auto t = NewText(20, 20, "Punkte: 0");
        Text* punkte = t.get();
        m->Hinzu(std::move(t));
        schirm.Auftraege.clear();
        const int ganz = schirm.Ganz;
        punkte->SetText("Punkte: 10");
        EXPECT_EQ(punkte->GetText(), "Punkte: 10");
        pruefen(*m, schirm, "set");
        EXPECT_EQ(schirm.Ganz, ganz);
        if (!lerner) {
            // Within the text's rectangle of 10 glyphs.
            for (const auto& auftrag : schirm.Auftraege)
                for (const Zellbereich& b : auftrag)
                    EXPECT_TRUE(b.Links >= 20 && b.Rechts <= 20 + 59 && b.Oben >= 20 &&
                                b.Unten <= 26);
        }
        EXPECT_TRUE(m->Versetzen(*punkte, 30, 200));
        punkte->SetText("");
        pruefen(*m, schirm, "emptied");
    }
}

namespace {
// A learner's shape that sets a text while the board draws it.
class Setzer : public flaeche::Radierer {
public:
    Setzer(Text& t) : Radierer(300, 300, 2), text(t) {}
    void Zeichnen(Matrix& m) const override {
        Radierer::Zeichnen(m);
        text.SetText("neu " + std::to_string(++mal));
    }
    mutable int mal = 0;

private:
    Text& text;
};
}  // namespace

// From a shape's Zeichnen the text is set at once and shown in full once the surface is done;
// from another thread while the window's thread drags and paints, every change is shown.
TEST(Text, SetTextAusZeichnenUndAusFaeden) {
    {
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        auto t = NewText(10, 10, "alt");
        Text& text = *t;
        m->Hinzu(std::move(t));
        m->Hinzu(std::make_unique<Setzer>(text));
        EXPECT_EQ(text.GetText(), "neu 2") << "set, and drawn again once Hinzu was done";
        EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    }
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    auto t = NewText(10, 10, "0");
    Text* text = t.get();
    m->Hinzu(std::move(t));
    m->NeuesVerschiebbares(NewVerschiebbar(NewKreis(100, 100, 10), "K", std::make_unique<Ja>()));
    std::atomic<bool> fertig{false};
    std::thread zaehler([&] {
        for (int i = 0; i < 300; ++i) text->SetText(std::to_string(i * 7919));
        fertig = true;
    });
    for (int i = 0; !fertig.load(); ++i) {
        m->Ziehen(schluessel(), 110.5f + static_cast<float>(i % 40), 110.5f);
        (void)text->GetText();
    }
    zaehler.join();
    m->ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(text->GetText(), std::to_string(299 * 7919));
    pruefen(*m, schirm, "after the threads");
}
