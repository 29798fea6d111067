// The gesture layer: from presses, moves and releases to taps, drags and drag ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Empfaenger.h"
#include "fenster/Geste.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {

using K = Geste::Knopf;

// One input step: 'd' press, 'm' move with the button held, 'o' move with no button held, 'l'
// release; innen says whether it is over the surface.
struct Schritt {
    char was;
    K knopf;
    float x, y;
    bool innen;
};

// The handler calls as text, e.g. "Z 3,4" for a drag, "E+" for a drag end followed by a tap.
std::string text(const Geste::Ereignis& e) {
    using A = Geste::Ereignis::Art;
    const std::string ort =
        " " + std::to_string(static_cast<int>(e.X)) + "," + std::to_string(static_cast<int>(e.Y));
    switch (e.Was) {
        case A::Tippen:
            return "T" + ort;
        case A::SekundaerTippen:
            return "S" + ort;
        case A::Ziehen:
            return "Z" + ort;
        case A::ZiehenBeendet:
            return e.TippenFolgt ? "E+" : "E";
    }
    return "?";
}

std::vector<std::string> abspielen(const std::vector<Schritt>& schritte) {
    Geste g;
    std::vector<std::string> aus;
    for (const Schritt& s : schritte) {
        std::vector<Geste::Ereignis> e;
        if (s.was == 'd') e = g.Druecken(s.knopf, s.x, s.y, s.innen);
        if (s.was == 'm') e = g.Bewegen(s.x, s.y, Geste::Bit(s.knopf));
        if (s.was == 'o') e = g.Bewegen(s.x, s.y, 0);
        if (s.was == 'l') e = g.Loslassen(s.knopf, s.x, s.y, s.innen);
        for (const auto& x : e) aus.push_back(text(x));
    }
    return aus;
}

}  // namespace

TEST(Geste, FolgenAusDruckenBewegenUndLoslassen) {
    constexpr K P = K::Primaer;
    constexpr K S = K::Sekundaer;
    constexpr K M = K::Mitte;
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"primaer tippen traegt die Position des Loslassens",
         {{'d', P, 1, 2, true}, {'l', P, 3, 4, true}},
         {"T 3,4"}},
        {"primaer ziehen, ueber der Flaeche losgelassen",
         {{'d', P, 1, 1, true}, {'m', P, 5, 6, true}, {'m', P, 7, 8, true}, {'l', P, 7, 8, true}},
         {"Z 5,6", "Z 7,8", "E+", "T 7,8"}},
        {"primaer ziehen, ausserhalb losgelassen",
         {{'d', P, 1, 1, true}, {'m', P, -5, 6, false}, {'l', P, -5, 6, false}},
         {"Z -5,6", "E"}},
        {"primaer ausserhalb losgelassen ohne Bewegung",
         {{'d', P, 1, 1, true}, {'l', P, 500, 1, false}},
         {}},
        {"sekundaer tippen", {{'d', S, 1, 1, true}, {'l', S, 2, 2, true}}, {"S 2,2"}},
        {"sekundaer ziehen",
         {{'d', S, 1, 1, true}, {'m', S, 4, 4, true}, {'l', S, 4, 4, true}},
         {"Z 4,4", "E"}},
        {"Mitte tippen", {{'d', M, 1, 1, true}, {'l', M, 1, 1, true}}, {}},
        {"Mitte ziehen",
         {{'d', M, 1, 1, true}, {'m', M, 9, 9, true}, {'l', M, 9, 9, true}},
         {"Z 9,9", "E"}},
        {"Druck ausserhalb",
         {{'d', P, -1, 1, false}, {'m', P, 5, 5, true}, {'l', P, 5, 5, true}},
         {}},
        {"Bewegung ohne Knopf", {{'m', P, 5, 5, true}}, {}},
        {"anderer Knopf",
         {{'d', K::Anderer, 1, 1, true}, {'m', P, 2, 2, true}, {'l', K::Anderer, 2, 2, true}},
         {}},
        // The gesture belongs to the first button; a second one neither ends nor taps.
        {"zweiter Knopf waehrend des Ziehens",
         {{'d', P, 1, 1, true},
          {'d', S, 1, 1, true},
          {'m', P, 2, 2, true},
          {'l', S, 2, 2, true},
          {'m', P, 3, 3, true},
          {'l', P, 3, 3, true}},
         {"Z 2,2", "Z 3,3", "E+", "T 3,3"}},
        {"zwei Tipps nacheinander",
         {{'d', P, 1, 1, true}, {'l', P, 1, 1, true}, {'d', P, 2, 2, true}, {'l', P, 2, 2, true}},
         {"T 1,1", "T 2,2"}},
        // A press of the held button again means its release was lost.
        {"verlorenes Loslassen",
         {{'d', P, 1, 1, true}, {'m', P, 2, 2, true}, {'d', P, 3, 3, true}, {'l', P, 3, 3, true}},
         {"Z 2,2", "E", "T 3,3"}},
        // A move with the button no longer held means the same: the gesture ends, and neither
        // that move nor any later one without a press drags.
        {"Loslassen nach dem Ziehen verloren",
         {{'d', P, 1, 1, true},
          {'m', P, 2, 2, true},
          {'o', P, 3, 3, true},
          {'o', P, 4, 4, true},
          {'l', P, 4, 4, true},
          {'d', P, 5, 5, true},
          {'l', P, 5, 5, true}},
         {"Z 2,2", "E", "T 5,5"}},
        {"Loslassen vor dem Ziehen verloren",
         {{'d', P, 1, 1, true}, {'o', P, 3, 3, true}, {'m', P, 4, 4, true}, {'l', P, 4, 4, true}},
         {}},
        {"nur ein anderer Knopf gehalten",
         {{'d', S, 1, 1, true}, {'m', S, 2, 2, true}, {'m', P, 3, 3, true}, {'m', M, 4, 4, true}},
         {"Z 2,2", "E"}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(abspielen(f.schritte), f.erwartet) << f.name;
    }
}

TEST(Geste, AbbrechenBeendetEinZiehenOhneTippen) {
    Geste g;
    EXPECT_TRUE(g.Abbrechen().empty());
    g.Druecken(K::Primaer, 1, 1, true);
    EXPECT_TRUE(g.Aktiv());
    EXPECT_TRUE(g.Abbrechen().empty()) << "not dragged, nothing to end";
    EXPECT_FALSE(g.Aktiv());
    g.Druecken(K::Primaer, 1, 1, true);
    g.Bewegen(2, 2, Geste::Bit(K::Primaer));
    const auto e = g.Abbrechen();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(text(e[0]), "E");
    EXPECT_TRUE(g.Loslassen(K::Primaer, 2, 2, true).empty());
}

// Gestures delivered to a surface: a drag that the secondary button ended leaves nothing behind,
// so the next primary drag starts with its own hit test.
TEST(Geste, ZustellenAnDieFlaeche) {
    auto mal = NewMalflaeche();
    const Geo& a = *mal->NeuesVerschiebbares(NewVerschiebbar(NewRechteck(10, 10, 10, 10), "A",
                                                             std::make_unique<Ja>()))
                        .Objekt;
    const Geo& b = *mal->NeuesVerschiebbares(NewVerschiebbar(NewRechteck(100, 100, 10, 10), "B",
                                                             std::make_unique<Ja>()))
                        .Objekt;

    Geste g;
    Geste::Zustellen(*mal, g.Druecken(K::Sekundaer, 12, 12, true));
    // The first move starts the drag at its own position; the next one moves the shape.
    Geste::Zustellen(*mal, g.Bewegen(14, 12, Geste::Bit(K::Sekundaer)));
    Geste::Zustellen(*mal, g.Bewegen(19, 12, Geste::Bit(K::Sekundaer)));
    Geste::Zustellen(*mal, g.Loslassen(K::Sekundaer, 19, 12, true));
    EXPECT_EQ(a.GetX(), 15);
    EXPECT_FALSE(mal->Dragging());

    Geste::Zustellen(*mal, g.Druecken(K::Primaer, 102, 102, true));
    Geste::Zustellen(*mal, g.Bewegen(104, 102, Geste::Bit(K::Primaer)));
    Geste::Zustellen(*mal, g.Bewegen(114, 102, Geste::Bit(K::Primaer)));
    Geste::Zustellen(*mal, g.Loslassen(K::Primaer, 114, 102, true));
    EXPECT_EQ(a.GetX(), 15);
    EXPECT_EQ(b.GetX(), 110);
    EXPECT_FALSE(mal->Dragging());
}
