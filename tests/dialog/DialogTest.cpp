/*
 * Drives the drawing dialog with scripted keyboard input and checks what it prints, which shapes
 * end up on the board and how much input it consumes. The table of dialog cases runs doLauf over a
 * redirected input and output on a windowless board, then reads one more line through another
 * Konsole, which works because the instances share one input buffer. The later tests leave the
 * menu out: one calls a dialog step directly, the others build records and check their accessors,
 * their range checks at the 64-bit limits and their drawing.
 */
#include <gtest/gtest.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Zeichenpult.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Dreieck.h"
#include "GeoobjektAusgabe.h"
#include "Rohr.h"
#include "doLauf.h"

namespace {

// The expected texts are spelt out here and joined per case, so a changed prompt in the dialog has
// to be changed here too. The menu has no line for an unknown choice: 6, -1 or abc print the menu
// and nothing more.
const std::string menue =
    "Was machen?\n (0) nix\n (1) Punkt zeichnen\n (2) Kreis zeichnen\n (3) Linie zeichnen\n"
    " (4) Rechteck zeichnen\n (5) Dreieck zeichnen\n";
// Both prompts stand on one line because the captured output holds only what the program writes;
// the typed numbers and their line ends are not part of it.
const std::string xy = "X-Wert eingeben: Y-Wert eingeben: ";
// How often this appears matters. A corner out of range reports itself, and the shape built from
// it can report again, so a line with two bad points gives it 2 + 1 = 3 times and a triangle with
// three bad corners 3 + 1 = 4 times.
const std::string F = "falsche Werte eingegeben\n";
const std::string kreis = "Kreis Eingeben\nAufhaengepunkt\n";
const std::string radius = "Radius: ";
const std::string linie = "Linie Eingeben\nStartpunkt\n";
const std::string endpunkt = "Endpunkt\n";
const std::string rechteck = "Rechteck Eingeben\nEcke links-oben\n";
// Expected only after a usable corner: a rectangle with a bad corner stops before asking for its
// size, unlike the circle, which still asks for its radius.
const std::string breiteHoehe = "Breite: Hoehe: ";
const std::string dreieck1 = "Dreieck Eingeben\nerster Punkt\n";
const std::string dreieck2 = "zweiter Punkt\n";
const std::string dreieck3 = "dritter Punkt\n";

// The board's shapes in their text forms. A point has no text form of its own, so it is spelt
// from its coordinates.
std::vector<std::string> Objekte(const zeichenpult::Zeichenpult& ib) {
    std::vector<std::string> texte;
    for (const zeichenpult::Geo* o : ib.Mal->Objekte()) {
        const std::string text = o->String();
        // The qualified call bypasses virtual dispatch and gives the base class's text. A shape
        // whose own String() yields the same text has nothing more specific to say, and is taken
        // for a point.
        if (text == o->zeichenpult::Geo::String()) {
            texte.push_back("Punkt: " + std::to_string(o->GetX()) + " " +
                            std::to_string(o->GetY()));
        } else {
            texte.push_back(text);
        }
    }
    return texte;
}

// One scripted run of the dialog: what is typed, and what must be seen afterwards.
struct DialogFall {
    const char* name;
    // The raw bytes of the input, line ends included, so a case can use "\r\n", leave the last
    // line unterminated or stop in the middle of a shape.
    std::string eingabe;
    // The whole output, compared exactly; a missing or an extra message fails the case.
    std::string ausgabe;
    // The texts that Objekte gives for the board, in its order; empty when the input must draw
    // nothing.
    std::vector<std::string> objekte;
    // The line a read after the dialog gets: shows how many lines the dialog took.
    std::string naechste;
};

TEST(Dialog, EinDurchlaufJeEingabe) {
    // Valid points lie in 1..359 by 1..439, and the cases sit on both sides of these edges. A
    // circle's opposite corner is its corner plus twice the radius: 100 + 2 * 129 = 358 is drawn,
    // 100 + 2 * 130 = 360 is refused. Unreadable or missing numbers arrive as -1, which a
    // coordinate refuses but a size may accept: radius -1 at 100 gives 98, still inside, while at
    // 1 it gives -1, outside. Lines are listed as start and offset, so 10 10 to 50 60 reads "10 10
    // 40 50".
    const std::vector<DialogFall> faelle = {
        // Points.
        {"point drawn", "1\n10\n20\nweiter\n", menue + xy, {"Punkt: 10 20"}, "weiter"},
        {"point x 0", "1\n0\n20\nweiter\n", menue + xy + F, {}, "weiter"},
        {"point y 0", "1\n1\n0\n", menue + xy + F, {}, ""},
        {"point largest", "1\n359\n439\n", menue + xy, {"Punkt: 359 439"}, ""},
        {"point x 360", "1\n360\n439\n", menue + xy + F, {}, ""},
        {"point y 440", "1\n359\n440\n", menue + xy + F, {}, ""},
        {"point negative", "1\n-5\n5\n", menue + xy + F, {}, ""},
        {"point CRLF", "1\r\n10\r\n20\r\n", menue + xy, {"Punkt: 10 20"}, ""},
        {"point last line unterminated", "1\n10\n20", menue + xy, {"Punkt: 10 20"}, ""},
        // Circles.
        {"circle drawn",
         "2\n100\n100\n50\nweiter\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 50"},
         "weiter"},
        {"circle corner 360", "2\n100\n100\n130\n", menue + kreis + xy + radius + F, {}, ""},
        {"circle corner 358",
         "2\n100\n100\n129\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 129"},
         ""},
        {"circle radius 0",
         "2\n100\n100\n0\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 0"},
         ""},
        {"circle unreadable radius is -1",
         "2\n100\n100\nabc\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 -1"},
         ""},
        {"circle negative radius leaves region",
         "2\n1\n1\n-1\n",
         menue + kreis + xy + radius + F,
         {},
         ""},
        {"circle bad corner: message twice",
         "2\n0\n100\n50\nweiter\n",
         menue + kreis + xy + F + radius + F,
         {},
         "weiter"},
        {"circle huge corner",
         "2\n2147483647\n100\n50\n",
         menue + kreis + xy + F + radius + F,
         {},
         ""},
        {"circle CRLF",
         "2\r\n100\r\n100\r\n50\r\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 50"},
         ""},
        // Lines.
        {"line drawn",
         "3\n10\n10\n50\n60\nweiter\n",
         menue + linie + xy + endpunkt + xy,
         {"Linie: 10 10 40 50"},
         "weiter"},
        {"line backwards",
         "3\n50\n60\n10\n10\n",
         menue + linie + xy + endpunkt + xy,
         {"Linie: 50 60 -40 -50"},
         ""},
        {"line start equals end",
         "3\n10\n10\n10\n10\n",
         menue + linie + xy + endpunkt + xy + F,
         {},
         ""},
        {"line bad start",
         "3\n0\n10\n20\n20\n",
         menue + linie + xy + F + endpunkt + xy + F,
         {},
         ""},
        {"line bad end",
         "3\n10\n10\n400\n10\n",
         menue + linie + xy + endpunkt + xy + F + F,
         {},
         ""},
        {"line both bad: message three times",
         "3\n0\n0\n0\n0\nweiter\n",
         menue + linie + xy + F + endpunkt + xy + F + F,
         {},
         "weiter"},
        // Rectangles.
        {"rectangle drawn",
         "4\n10\n20\n30\n40\nweiter\n",
         menue + rechteck + xy + breiteHoehe,
         {"Rechteck: 10 20 30 40"},
         "weiter"},
        {"rectangle bad corner ends at once",
         "4\n0\n5\nweiter\n",
         menue + rechteck + xy + F,
         {},
         "weiter"},
        {"rectangle opposite corner 360",
         "4\n10\n20\n350\n40\n",
         menue + rechteck + xy + breiteHoehe + F,
         {},
         ""},
        {"rectangle opposite corner 440",
         "4\n10\n20\n30\n420\n",
         menue + rechteck + xy + breiteHoehe + F,
         {},
         ""},
        {"rectangle empty",
         "4\n10\n20\n0\n0\n",
         menue + rechteck + xy + breiteHoehe,
         {"Rechteck: 10 20 0 0"},
         ""},
        {"rectangle negative",
         "4\n100\n100\n-50\n-60\n",
         menue + rechteck + xy + breiteHoehe,
         {"Rechteck: 100 100 -50 -60"},
         ""},
        {"rectangle height at end of input is -1",
         "4\n10\n20\n30\n",
         menue + rechteck + xy + breiteHoehe,
         {"Rechteck: 10 20 30 -1"},
         ""},
        // Triangles: three lines, from corner 1 to 2, 1 to 3 and 3 to 2.
        {"triangle drawn",
         "5\n10\n10\n50\n10\n10\n50\nweiter\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy,
         {"Linie: 10 10 40 0", "Linie: 10 10 0 40", "Linie: 10 50 40 -40"},
         "weiter"},
        {"triangle on one line",
         "5\n10\n10\n20\n20\n30\n30\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy,
         {"Linie: 10 10 10 10", "Linie: 10 10 20 20", "Linie: 30 30 -10 -10"},
         ""},
        {"triangle corners 1 and 2 equal",
         "5\n10\n10\n10\n10\n50\n50\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy + F,
         {},
         ""},
        {"triangle corners 1 and 3 equal",
         "5\n10\n10\n50\n10\n10\n10\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy + F,
         {},
         ""},
        {"triangle corners 2 and 3 equal",
         "5\n10\n10\n50\n10\n50\n10\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy + F,
         {},
         ""},
        {"triangle second corner bad",
         "5\n10\n10\n0\n10\n10\n50\n",
         menue + dreieck1 + xy + dreieck2 + xy + F + dreieck3 + xy + F,
         {},
         ""},
        {"triangle all bad: message four times",
         "5\n0\n0\n0\n0\n0\n0\nweiter\n",
         menue + dreieck1 + xy + F + dreieck2 + xy + F + dreieck3 + xy + F + F,
         {},
         "weiter"},
        // The menu.
        {"menu 0", "0\nweiter\n", menue, {}, "weiter"},
        {"menu 6", "6\nweiter\n", menue, {}, "weiter"},
        {"menu 7", "7\nweiter\n", menue, {}, "weiter"},
        {"menu -1", "-1\nweiter\n", menue, {}, "weiter"},
        {"menu abc", "abc\nweiter\n", menue, {}, "weiter"},
        {"menu empty line", "\nweiter\n", menue, {}, "weiter"},
        {"menu leading blank", " 1\n10\n20\n", menue, {}, "10"},
        {"menu trailing blank", "1 \n10\n20\n", menue, {}, "10"},
        // The end of the input: every read gives -1 and the dialog runs to its end.
        {"end before the menu choice", "", menue, {}, ""},
        {"end after the menu choice", "1\n", menue + xy + F, {}, ""},
        {"end inside the point", "1\n10", menue + xy + F, {}, ""},
        {"end before the radius: -1 still passes",
         "2\n100\n100\n",
         menue + kreis + xy + radius,
         {"Kreis: 100 100 -1"},
         ""},
        {"end inside the circle's corner", "2\n100\n", menue + kreis + xy + F + radius + F, {}, ""},
        {"end inside the line", "3\n10\n10\n", menue + linie + xy + endpunkt + xy + F + F, {}, ""},
        {"end after the rectangle choice", "4\n", menue + rechteck + xy + F, {}, ""},
        {"end before the width: -1 still passes",
         "4\n10\n20\n",
         menue + rechteck + xy + breiteHoehe,
         {"Rechteck: 10 20 -1 -1"},
         ""},
        {"end after the triangle choice",
         "5\n",
         menue + dreieck1 + xy + F + dreieck2 + xy + F + dreieck3 + xy + F + F,
         {},
         ""},
        {"end before the third corner",
         "5\n10\n10\n50\n10\n",
         menue + dreieck1 + xy + dreieck2 + xy + dreieck3 + xy + F + F,
         {},
         ""},
    };
    for (const auto& fall : faelle) {
        // The cases share the same assertions, so the name in the trace is what tells which one
        // failed.
        SCOPED_TRACE(fall.name);
        // A new board for each case keeps the shapes of earlier cases out of the comparison.
        auto ib = zeichenpult::NewZeichenpultOhneFenster();
        std::string ausgabe;
        std::string naechste;
        {
            // The input and output objects must exist before doLauf runs and live until the
            // results are taken. The inner block ends them before the checks, which is why the
            // results are kept in strings declared outside it.
            Eingabe ein(fall.eingabe);
            Ausgabe aus;
            doLauf(*ib);
            ausgabe = aus.Text();
            // Read while the scripted input is still in place. Lines the dialog's reads already
            // pulled into the shared buffer are still there for this new Konsole, so it gets the
            // first line the dialog did not consume, or "" at the end.
            naechste = konsole::New().LeseString();
        }
        EXPECT_EQ(ausgabe, fall.ausgabe);
        EXPECT_EQ(Objekte(*ib), fall.objekte);
        EXPECT_EQ(naechste, fall.naechste);
    }
}

// The dialog and its input each have a console of their own; both read the same input.
TEST(Dialog, AusgabeUndEingabeLesenDieselbeEingabe) {
    auto ib = zeichenpult::NewZeichenpultOhneFenster();
    Eingabe ein("1\n10\n20\n2\n");
    Ausgabe aus;
    const GeoobjektAusgabe ga = newGeoObjektAusgabe(*ib);
    // Compares addresses: the dialog object must refer to the caller's board, not to a copy, or
    // its shapes would not show up in ib.
    EXPECT_EQ(&ga.ib, ib.get());
    EXPECT_EQ(ga.io.LeseInteger(), 1);
    ga.punktAusgeben();
    EXPECT_EQ(ga.io.LeseInteger(), 2);
    // Only the point's prompts are expected, since the menu belongs to doLauf, which is not called
    // here.
    EXPECT_EQ(aus.Text(), xy);
    EXPECT_EQ(Objekte(*ib), std::vector<std::string>{"Punkt: 10 20"});
}

// LeseInteger returns nothing outside the 32-bit range, so these extremes cannot be typed into the
// dialog; the tests hand them to the records directly.
constexpr std::int64_t maxI = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minI = std::numeric_limits<std::int64_t>::min();

// The unequal points differ from p in one coordinate only, so a comparison that ignored x or y
// would fail. The negative y also shows that a point can be built with values outside the drawing
// region.
TEST(DialogPunkt, ZugriffeUndGleichheit) {
    const auto p = newPunkt(3, -4);
    EXPECT_EQ(p->GetX(), 3);
    EXPECT_EQ(p->GetY(), -4);
    EXPECT_TRUE(p->equals(*newPunkt(3, -4)));
    EXPECT_FALSE(p->equals(*newPunkt(3, 4)));
    EXPECT_FALSE(p->equals(*newPunkt(-3, -4)));
}

// The opposite corners are computed wide: wrapped 64-bit sums would land inside the region.
TEST(DialogRecords, GueltigkeitOhneUeberlauf) {
    // Makes a new point per call, so no two records in the table share a corner.
    const auto p = [] { return newPunkt(100, 100); };
    struct Fall {
        const char* name;
        // The result of istOk, computed while the table is being built; the loop below only
        // compares it.
        bool gueltig;
        bool erwartet;
    };
    // With wrapped sums, radius maxI would double to -2 and put the opposite corner at 98, and
    // minI would double to 0 and put it at 100, both inside the region. maxI / 2 + 1 is the
    // smallest radius whose double no longer fits 64 bits. A missing corner must give false rather
    // than be dereferenced.
    const std::vector<Fall> faelle = {
        {"point at the extremes", newPunkt(minI, maxI)->istOk(), false},
        {"point inside", newPunkt(1, 1)->istOk(), true},
        {"circle largest radius", newKreis(p(), maxI)->istOk(), false},
        {"circle smallest radius", newKreis(p(), minI)->istOk(), false},
        {"circle half the range", newKreis(p(), maxI / 2 + 1)->istOk(), false},
        {"circle without corner", newKreis(nullptr, 5)->istOk(), false},
        {"rectangle largest", newRechteck(p(), maxI, maxI)->istOk(), false},
        {"rectangle smallest", newRechteck(p(), minI, minI)->istOk(), false},
        {"rectangle smallest width only", newRechteck(p(), minI, 0)->istOk(), false},
        {"rectangle without corner", newRechteck(nullptr, 1, 1)->istOk(), false},
        {"line without start", newLinie(nullptr, p())->istOk(), false},
        {"line without end", newLinie(p(), nullptr)->istOk(), false},
        {"line", newLinie(p(), newPunkt(1, 1))->istOk(), true},
        {"triangle without a corner", newDreieck(p(), nullptr, newPunkt(1, 1))->istOk(), false},
        {"triangle with one corner out", newDreieck(p(), newPunkt(1, 1), newPunkt(1, 440))->istOk(),
         false},
    };
    for (const auto& fall : faelle) EXPECT_EQ(fall.gueltig, fall.erwartet) << fall.name;
}

// Draws without the dialog, so no range check comes before darstellen: the rectangle's opposite
// corner is at x = 4 - 6 = -2 and it is still expected on the board.
TEST(DialogRecords, DarstellenZeichnetAufDemBrett) {
    auto ib = zeichenpult::NewZeichenpultOhneFenster();
    newPunkt(5, 6)->darstellen(*ib);
    newKreis(newPunkt(7, 8), 9)->darstellen(*ib);
    newLinie(newPunkt(1, 2), newPunkt(3, 5))->darstellen(*ib);
    newRechteck(newPunkt(4, 5), -6, 7)->darstellen(*ib);
    newDreieck(newPunkt(1, 1), newPunkt(9, 1), newPunkt(1, 9))->darstellen(*ib);
    // Five records give seven shapes, in drawing order, because the triangle becomes three lines:
    // corner 1 to 2, 1 to 3 and 3 to 2. The last runs from 1 9 to 9 1, hence the offset 8 -8.
    EXPECT_EQ(Objekte(*ib),
              (std::vector<std::string>{"Punkt: 5 6", "Kreis: 7 8 9", "Linie: 1 2 2 3",
                                        "Rechteck: 4 5 -6 7", "Linie: 1 1 8 0", "Linie: 1 1 0 8",
                                        "Linie: 1 9 8 -8"}));
}

}  // namespace
