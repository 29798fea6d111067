// The board as a program of one's own sees it, through the public headers over the C interface:
// Hinzu hands back the shape of the type given, Versetzen, Verschieben and Nachziehen move the
// board's shapes and a learner's own, Entfernen and Leeren take them off and free them, also
// from a shape's own code and from several threads; and the same in C.

#include <gtest/gtest.h>
#include <zeichenpult/Alles.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

extern "C" int zp_aussen_c_bewegen(char* fehler, int groesse);

namespace {

using zeichenpult::Geo;
using zeichenpult::Kreis;
using zeichenpult::Matrix;
using zeichenpult::Rechteck;

std::atomic<int> abgebaut{0};

// A learner's cross of five pixels, which counts when it goes.
class Kreuz : public Geo {
public:
    Kreuz(std::int64_t x, std::int64_t y) : x(x), y(y) {}
    ~Kreuz() override { ++abgebaut; }
    std::int64_t GetX() const override { return x; }
    std::int64_t GetY() const override { return y; }
    bool IstEnthalten(std::int64_t px, std::int64_t py) const override {
        return px == x && py == y;
    }
    void SetX(std::int64_t v) override { x = v; }
    void SetY(std::int64_t v) override { y = v; }
    void Verschieben(std::int64_t dx, std::int64_t dy) override {
        x += dx;
        y += dy;
    }
    void Zeichnen(Matrix& m) const override {
        m.setzePunkt(x, y);
        m.setzePunkt(x - 1, y);
        m.setzePunkt(x + 1, y);
        m.setzePunkt(x, y - 1);
        m.setzePunkt(x, y + 1);
    }
    std::int64_t x, y;
};

class Nein : public zeichenpult::MausInterface {
public:
    ~Nein() override { ++abgebaut; }
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        return false;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        return false;
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return false;
    }
};

std::string bildtext(const zeichenpult::Brettbild& b, std::int64_t x0, std::int64_t y0,
                     std::int64_t breite, std::int64_t hoehe) {
    std::string text;
    for (std::int64_t y = y0; y < y0 + hoehe; ++y) {
        for (std::int64_t x = x0; x < x0 + breite; ++x) text += b.IstSchwarz(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// The picture of the same board drawn afresh.
bool wieNeuGezeichnet(zeichenpult::Zeichenpult& pult) {
    const zeichenpult::Brettbild vorher = pult.GetBild();
    pult.Mal->NeuZeichen();
    return vorher.Pbm() == pult.GetBild().Pbm();
}

// A learner's class derived from the board's circle: the board draws it through its functions.
class Ring : public Kreis {
public:
    using Kreis::Kreis;
    void Zeichnen(Matrix& m) const override {
        Kreis::Zeichnen(m);
        m.setzePunkt(GetX() + Radius, GetY() + Radius);
    }
};

}  // namespace

// Hinzu hands back the shape as its own type; a null shape adds nothing and says so.
TEST(Aussen, HinzuGibtDieFormIhresTyps) {
    const auto pult = zeichenpult::NewZeichenpultOhneFenster();
    auto& ball = pult->Hinzu(zeichenpult::NewKreis(10, 200, 20));
    static_assert(std::is_same_v<decltype(ball), Kreis&>);
    auto& kreuz = pult->Hinzu(std::make_unique<Kreuz>(50, 50));
    static_assert(std::is_same_v<decltype(kreuz), Kreuz&>);
    Geo& allgemein = pult->Mal->Hinzu(std::unique_ptr<Geo>(zeichenpult::NewRechteck(1, 1, 2, 2)));
    EXPECT_EQ(ball.Radius, 20);
    EXPECT_EQ(kreuz.x, 50);
    EXPECT_EQ(allgemein.GetX(), 1);
    EXPECT_EQ(pult->Mal->Objekte().size(), 3u);
    EXPECT_THROW(pult->Hinzu(std::unique_ptr<Kreis>()), std::invalid_argument);
    EXPECT_THROW(pult->Mal->Hinzu(nullptr), std::invalid_argument);
    EXPECT_EQ(pult->Mal->Objekte().size(), 3u);
}

// Each field of each of the board's shapes, written alone through the reference Hinzu gave, is
// shown by Nachziehen as the board draws a shape with the new fields.
TEST(Aussen, NachziehenSiehtJedesFeldAllein) {
    using zeichenpult::Malflaeche;
    struct Fall {
        const char* name;
        std::function<void(Malflaeche&)> aendern;
        std::function<void(Malflaeche&)> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Punkt.X", [](Malflaeche& m) { m.Hinzu(zeichenpult::NewPunkt(5, 5)).X = 6; },
         [](Malflaeche& m) { m.NeuerPunkt(6, 5); }},
        {"Punkt.Y", [](Malflaeche& m) { m.Hinzu(zeichenpult::NewPunkt(5, 5)).Y = 6; },
         [](Malflaeche& m) { m.NeuerPunkt(5, 6); }},
        {"Kreis.Radius", [](Malflaeche& m) { m.Hinzu(zeichenpult::NewKreis(5, 5, 3)).Radius = 4; },
         [](Malflaeche& m) { m.NeuerKreis(5, 5, 4); }},
        {"Kreis.Anker.Y",
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewKreis(5, 5, 3)).Anker.Y = 9; },
         [](Malflaeche& m) { m.NeuerKreis(5, 9, 3); }},
        {"Rechteck.Breite",
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewRechteck(5, 5, 3, 4)).Breite = 6; },
         [](Malflaeche& m) { m.NeuesRechteck(5, 5, 6, 4); }},
        {"Rechteck.Hoehe",
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewRechteck(5, 5, 3, 4)).Hoehe = 7; },
         [](Malflaeche& m) { m.NeuesRechteck(5, 5, 3, 7); }},
        {"Rechteck.Anker.X",
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewRechteck(5, 5, 3, 4)).Anker.X = 8; },
         [](Malflaeche& m) { m.NeuesRechteck(8, 5, 3, 4); }},
        {"Linie.Hoehe", [](Malflaeche& m) { m.Hinzu(zeichenpult::NewLinie(5, 5, 3, 4)).Hoehe = 9; },
         [](Malflaeche& m) { m.NeueLinie(5, 5, 8, 14); }},
        {"Text.Anker.X",
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewText(5, 5, "A")).Anker.X = 20; },
         [](Malflaeche& m) { m.Hinzu(zeichenpult::NewText(20, 5, "A")); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto pult = zeichenpult::NewZeichenpultOhneFenster();
        const auto selbst = zeichenpult::NewZeichenpultOhneFenster();
        fall.aendern(*pult->Mal);
        pult->Mal->Nachziehen();
        fall.erwartet(*selbst->Mal);
        // Every shape lies in the corner shown; the whole picture must agree too.
        EXPECT_EQ(bildtext(pult->GetBild(), 0, 0, 30, 20),
                  bildtext(selbst->GetBild(), 0, 0, 30, 20));
        EXPECT_TRUE(pult->GetBild().Pbm() == selbst->GetBild().Pbm());
        EXPECT_TRUE(wieNeuGezeichnet(*pult));
    }
}

// A line between end points too far apart for the extent alone keeps the long way through the
// public face, in a copy and on the board, as the board's own line does; a new extent drops it.
TEST(Aussen, LangeLinieWieDieDesBretts) {
    constexpr std::int64_t links = -6'000'000'000'000'000'000, rechts = 6'000'000'000'000'000'000;
    const auto eigen = zeichenpult::NewZeichenpultOhneFenster();
    const auto brett = zeichenpult::NewZeichenpultOhneFenster();
    auto linie = zeichenpult::NewLinieBis(links, 250, rechts, 250);
    const zeichenpult::Linie kopie = *linie;
    auto& l = eigen->Hinzu(std::move(linie));
    brett->NeueLinie(links, 250, rechts, 250);
    const std::string reihe = std::string(400, '#') + "\n";
    EXPECT_EQ(bildtext(eigen->GetBild(), 0, 250, 400, 1), reihe);
    EXPECT_EQ(eigen->GetBild().Pbm(), brett->GetBild().Pbm());
    EXPECT_EQ(l.String(), brett->Mal->Objekte().at(0)->String());
    EXPECT_EQ(eigen->Mal->Objekte().at(0)->String(), l.String());
    Matrix m = zeichenpult::NewMatrix();
    kopie.Zeichnen(m);
    EXPECT_EQ(zeichenpult::Brettbild(m).Pbm(), brett->GetBild().Pbm());
    l.Breite = 10;
    eigen->Mal->Nachziehen();
    EXPECT_EQ(bildtext(eigen->GetBild(), 0, 250, 400, 1), std::string(400, '.') + "\n");
    EXPECT_TRUE(wieNeuGezeichnet(*eigen));
}

// Every kind of shape on the board moves to a place and by a step, and is shown there.
TEST(Aussen, VersetzenUndVerschiebenJederForm) {
    const auto pult = zeichenpult::NewZeichenpultOhneFenster();
    pult->NeuesRechteck(0, 0, 12, 9);
    auto& r = pult->Hinzu(zeichenpult::NewRechteck(1, 1, 2, 2));
    auto& kreuz = pult->Hinzu(std::make_unique<Kreuz>(3, 6));
    zeichenpult::Verschiebbar& kasten = pult->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        zeichenpult::NewPunkt(10, 1), "Punkt", std::make_unique<Nein>()));
    EXPECT_TRUE(pult->Versetzen(r, 6, 2));
    EXPECT_TRUE(pult->Verschieben(kreuz, 1, -1));
    EXPECT_TRUE(pult->Versetzen(*kasten.Objekt, 10, 7));
    EXPECT_EQ(r.GetX(), 6);
    EXPECT_EQ(kreuz.GetY(), 5);
    EXPECT_EQ(bildtext(pult->GetBild(), 0, 0, 13, 10),
              "#############\n"
              "#...........#\n"
              "#.....###...#\n"
              "#.....#.#...#\n"
              "#...#.###...#\n"
              "#..###......#\n"
              "#...#.......#\n"
              "#.........#.#\n"
              "#...........#\n"
              "#############\n");
    EXPECT_TRUE(wieNeuGezeichnet(*pult));
    auto& ring = pult->Hinzu(std::make_unique<Ring>(20, 20, 3));
    static_assert(std::is_same_v<decltype(ring), Ring&>);
    EXPECT_TRUE(pult->Versetzen(ring, 40, 40));
    EXPECT_TRUE(pult->GetBild().IstSchwarz(43, 43));
    EXPECT_FALSE(pult->GetBild().IstSchwarz(23, 23));
    EXPECT_TRUE(wieNeuGezeichnet(*pult));
    // A copy is a shape of its own, on no board; so is one never added.
    Kreuz kopie = kreuz;
    Kreis fremd(1, 1, 1);
    EXPECT_FALSE(pult->Versetzen(kopie, 100, 100));
    EXPECT_FALSE(pult->Verschieben(fremd, 1, 1));
    EXPECT_EQ(kreuz.x, 4);
}

// Moved through their own members, the shapes show where they are after Nachziehen.
TEST(Aussen, NachziehenZeigtDirektBewegteFormen) {
    for (const bool mitLerner : {false, true}) {
        SCOPED_TRACE(mitLerner ? "with a learner's shape" : "the board's own shapes");
        const auto pult = zeichenpult::NewZeichenpultOhneFenster();
        auto& ball = pult->Hinzu(zeichenpult::NewKreis(10, 10, 5));
        auto& kasten = pult->Hinzu(zeichenpult::NewRechteck(100, 100, 10, 10));
        if (mitLerner) pult->Hinzu(std::make_unique<Kreuz>(200, 200)).SetX(210);
        ball.SetX(50);
        ball.Anker.Y = 60;
        kasten.Verschieben(-50, 0);
        kasten.Breite = 3;
        pult->Mal->Nachziehen();
        const zeichenpult::Brettbild bild = pult->GetBild();
        EXPECT_TRUE(bild.IstSchwarz(55, 60));
        EXPECT_FALSE(bild.IstSchwarz(15, 10));
        EXPECT_TRUE(bild.IstSchwarz(53, 105));
        EXPECT_FALSE(bild.IstSchwarz(110, 105));
        EXPECT_EQ(bild.IstSchwarz(210, 200), mitLerner);
        EXPECT_TRUE(wieNeuGezeichnet(*pult));
    }
}

// Entfernen frees the learner's shape and a draggable entry with its receiver; Leeren takes every
// shape off, the drawing operations' too; the board takes new shapes after both.
TEST(Aussen, EntfernenUndLeerenGebenFrei) {
    abgebaut = 0;
    const auto pult = zeichenpult::NewZeichenpultOhneFenster();
    pult->NeuerKreis(100, 100, 10);
    auto& kreuz = pult->Hinzu(std::make_unique<Kreuz>(20, 20));
    auto& ball = pult->Hinzu(zeichenpult::NewKreis(30, 30, 4));
    zeichenpult::Verschiebbar& e = pult->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        std::make_unique<Kreuz>(60, 60), "Kreuz", std::make_unique<Nein>()));
    ASSERT_EQ(pult->Mal->Objekte().size(), 3u);
    EXPECT_TRUE(pult->Entfernen(kreuz));
    EXPECT_EQ(abgebaut, 1);
    EXPECT_FALSE(pult->GetBild().IstSchwarz(20, 20));
    EXPECT_TRUE(pult->Entfernen(*e.Objekt));
    EXPECT_EQ(abgebaut, 3) << "the entry's shape and receiver";
    EXPECT_TRUE(pult->Mal->Klickbar().empty());
    EXPECT_TRUE(pult->Entfernen(ball));
    EXPECT_EQ(pult->Mal->Objekte().size(), 1u);
    EXPECT_TRUE(pult->GetBild().IstSchwarz(110, 100));
    pult->Hinzu(std::make_unique<Kreuz>(5, 5));
    pult->Leeren();
    EXPECT_EQ(abgebaut, 4);
    EXPECT_TRUE(pult->Mal->Objekte().empty());
    EXPECT_EQ(pult->GetBild().Pbm(), zeichenpult::Brettbild(zeichenpult::NewMatrix()).Pbm());
    auto& neu = pult->Hinzu(zeichenpult::NewKreis(0, 0, 1));
    EXPECT_TRUE(pult->Versetzen(neu, 200, 200));
    EXPECT_TRUE(pult->GetBild().IstSchwarz(201, 200));
}

namespace {

// A learner's shape that, while the board draws it, takes itself off or clears the board.
class Selbstweg : public Kreuz {
public:
    Selbstweg(zeichenpult::Zeichenpult& p, bool alle) : Kreuz(70, 70), pult(p), alle(alle) {}
    void Zeichnen(Matrix& m) const override {
        Kreuz::Zeichnen(m);
        if (alle)
            pult.Leeren();
        else
            EXPECT_TRUE(pult.Entfernen(*this));
    }

private:
    zeichenpult::Zeichenpult& pult;
    bool alle;
};

}  // namespace

// From a shape's own Zeichnen, Entfernen and Leeren are done once Hinzu is over: no hang, and
// the shape is freed after its Zeichnen has returned.
TEST(Aussen, AusZeichnenEntfernt) {
    for (const bool alle : {false, true}) {
        abgebaut = 0;
        const auto pult = zeichenpult::NewZeichenpultOhneFenster();
        pult->NeuerPunkt(3, 3);
        pult->Hinzu(std::make_unique<Selbstweg>(*pult, alle));
        EXPECT_EQ(abgebaut, 1);
        EXPECT_EQ(pult->Mal->Objekte().size(), alle ? 0u : 1u);
        EXPECT_FALSE(pult->GetBild().IstSchwarz(70, 70));
        EXPECT_EQ(pult->GetBild().IstSchwarz(3, 3), !alle);
    }
}

// Threads move, read the lists and take shapes off at once; the thread sanitizer watches.
TEST(Aussen, FaedenZugleich) {
    const auto pult = zeichenpult::NewZeichenpultOhneFenster();
    auto& kreuz = pult->Hinzu(std::make_unique<Kreuz>(10, 10));
    auto& ball = pult->Hinzu(zeichenpult::NewKreis(100, 100, 10));
    std::atomic<bool> fertig{false};
    std::thread schieber([&] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(pult->Verschieben(kreuz, 1, 0));
            EXPECT_TRUE(pult->Versetzen(ball, i, 100));
        }
    });
    std::thread wechsler([&] {
        for (int i = 0; i < 100; ++i) {
            auto& k = pult->Hinzu(zeichenpult::NewKreis(i, 300, 3));
            pult->NeuerPunkt(i, 400);
            EXPECT_TRUE(pult->Entfernen(k));
        }
    });
    std::thread leser([&] {
        while (!fertig.load()) {
            for (const Geo* g : pult->Mal->Objekte()) (void)g;
            (void)pult->GetBild();
        }
    });
    schieber.join();
    wechsler.join();
    fertig = true;
    leser.join();
    EXPECT_EQ(pult->Mal->Objekte().size(), 102u);
    EXPECT_TRUE(pult->GetBild().IstSchwarz(210, 10));
    EXPECT_TRUE(wieNeuGezeichnet(*pult));
}

// NeuerText hands back the text, which is set, read, moved and taken off like any shape; the
// lists hand out a copy of it as a Text.
TEST(Aussen, NeuerText) {
    const auto pult = zeichenpult::NewZeichenpultOhneFenster();
    zeichenpult::Text& punkte = pult->NeuerText(1, 1, "Aß");
    EXPECT_EQ(bildtext(pult->GetBild(), 0, 0, 13, 9),
              ".............\n"
              "..###...##...\n"
              ".#...#.#..#..\n"
              ".#...#.#..#..\n"
              ".#####.#.##..\n"
              ".#...#.#...#.\n"
              ".#...#.#...#.\n"
              ".#...#.#.##..\n"
              ".............\n");
    punkte.SetText("Punkte: 1\nÄÖÜ äöü");
    EXPECT_EQ(punkte.GetText(), "Punkte: 1\nÄÖÜ äöü");
    EXPECT_TRUE(punkte.IstEnthalten(1, 9));
    EXPECT_FALSE(punkte.IstEnthalten(1 + 9 * 6 - 1, 1));
    EXPECT_TRUE(wieNeuGezeichnet(*pult));
    EXPECT_TRUE(pult->Versetzen(punkte, 200, 300));
    EXPECT_EQ(punkte.String(), "Text: 200 300 Punkte: 1\nÄÖÜ äöü");
    const auto liste = pult->Mal->Objekte();
    ASSERT_EQ(liste.size(), 1u);
    const auto* kopie = dynamic_cast<const zeichenpult::Text*>(liste.front());
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->GetText(), punkte.GetText());
    zeichenpult::Text frei(0, 0, "x");
    frei = punkte;
    EXPECT_EQ(frei.GetText(), punkte.GetText());
    EXPECT_FALSE(pult->Versetzen(frei, 0, 0));
    EXPECT_TRUE(pult->Entfernen(punkte));
    EXPECT_FALSE(pult->GetBild().IstSchwarz(201, 301));
}

// The same operations from C11: a shape of the caller's own moved and taken off, its begleiter
// freed, a board shape moved and the board cleared.
TEST(Aussen, InC) {
    char fehler[200] = {};
    EXPECT_EQ(zp_aussen_c_bewegen(fehler, sizeof fehler), 0) << fehler;
}
