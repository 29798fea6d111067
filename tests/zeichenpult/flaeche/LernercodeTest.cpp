// Shapes of a learner's own on the surface: whatever their Zeichnen does to the matrix, the view
// must end up showing the matrix; their code may call the board back without a hang; a shape
// that throws is kept, and every later redraw gives the same matrix.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Empfaenger.h"
#include "Flaechenhilfen.h"
#include "Schreibweisen.h"
#include "Testzugang.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Brettzugang.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Geo.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

using flaeche::Bildschirm;
using flaeche::vollesNeuZeichnen;
using schreibweisen::quadratUeberZeiger;
using schreibweisen::Schreiber;
using schreibweisen::schreibfaelle;
using schreibweisen::Schreibfall;

namespace {

// What the view shows against the matrix, and the matrix against a full redraw.
void pruefen(const Malflaeche& m, const Bildschirm& schirm, const std::string& wo) {
    EXPECT_TRUE(schirm.Gezeigt == m.GetMatrix()) << wo << ": the view is stale";
    EXPECT_TRUE(m.GetMatrix() == vollesNeuZeichnen(m)) << wo << ": not the full redraw";
}

}  // namespace

// Every way of writing, by a shape added with Hinzu and by a draggable one, through Hinzu, drag
// steps of another shape and of the learner's own, and NeuZeichen: the view shows the matrix.
TEST(Lernercode, JedeSchreibweiseErreichtDieAnzeige) {
    for (const Schreibfall& fall : schreibfaelle) {
        for (const bool ziehbar : {false, true}) {
            SCOPED_TRACE(std::string(fall.Name) + (ziehbar ? " (draggable)" : ""));
            const auto m = NewMalflaeche();
            Bildschirm schirm(*m);
            m->SetzeRaster(schluessel(), &schirm);
            m->NeuesRechteck(95, 95, 30, 30);
            m->NeuerKreis(150, 150, 20);
            m->NeuesVerschiebbares(
                NewVerschiebbar(NewRechteck(20, 20, 10, 10), "Kasten", std::make_unique<Ja>()));
            pruefen(*m, schirm, "before");
            if (ziehbar)
                m->NeuesVerschiebbares(
                    NewVerschiebbar(std::make_unique<Schreiber>(fall.Schreiben, 100, 100), "L",
                                    std::make_unique<Ja>()));
            else
                m->Hinzu(std::make_unique<Schreiber>(fall.Schreiben, 100, 100));
            EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix()) << "after adding: the view is stale";

            // A drag of the board's box, then of the learner's shape if it is draggable.
            m->Ziehen(schluessel(), 21.5f, 21.5f);
            m->Ziehen(schluessel(), 41.5f, 31.5f);
            pruefen(*m, schirm, "box dragged");
            m->ZiehenBeendet(schluessel(), true);
            m->Tippen(schluessel(), 41.5f, 31.5f);
            if (ziehbar) {
                m->Ziehen(schluessel(), 101.5f, 101.5f);
                m->Ziehen(schluessel(), 111.5f, 104.5f);
                m->Ziehen(schluessel(), 108.5f, 99.5f);
                pruefen(*m, schirm, "learner's shape dragged");
                m->ZiehenBeendet(schluessel(), false);
            }
            m->NeuZeichen();
            pruefen(*m, schirm, "NeuZeichen");
            m->SetzeRaster(schluessel(), nullptr);
        }
    }
}

// A paint that reads the matrix between a change of unknown place and its comparison, then the
// change undone before the view's refresh runs: the refresh finds the matrix as it was told
// before, yet the paint showed the change. The paint's copy compares first, so this cannot stay.
TEST(Lernercode, EinZurueckgenommenerWechselBleibtNichtStehen) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    m->NeuesVerschiebbares(NewVerschiebbar(std::make_unique<Schreiber>(quadratUeberZeiger, 50, 50),
                                           "S", std::make_unique<Ja>()));
    ASSERT_TRUE(schirm.Gezeigt == m->GetMatrix());
    schirm.Verzoegert = true;
    m->Ziehen(schluessel(), 51.5f, 51.5f);
    m->Ziehen(schluessel(), 81.5f, 51.5f);
    // An expose paints the whole board from the moved shape before the refresh has run.
    Bildstand stand;
    Brettzugang::Festhalten(*m, stand);
    schirm.Gezeigt = stand.Bild;
    // Back where it was, and only then the refreshes.
    m->Ziehen(schluessel(), 51.5f, 51.5f);
    schirm.Ausfuehren();
    pruefen(*m, schirm, "moved back");
    m->SetzeRaster(schluessel(), nullptr);
}

// A board shape's known change, shown at once, then undone by a learner's shape that clears the
// whole block: the matrix is back to what the last comparison saw, yet the view shows the board
// shape. The comparison must name the cells told since as well.
TEST(Lernercode, EinBekannterWechselZurueckgenommenBleibtNichtStehen) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    // A comparison first, so that it has seen the empty board.
    m->Hinzu(std::make_unique<Schreiber>([](Matrix&, std::int64_t, std::int64_t) {}, 0, 0));
    m->NeuesRechteck(10, 10, 5, 5);
    ASSERT_TRUE(schirm.Gezeigt.IstGesetzt(10, 10));
    m->Hinzu(std::make_unique<Schreiber>(
        [](Matrix& f, std::int64_t, std::int64_t) {
            std::memset(schreibweisen::block(f), 0, schreibweisen::zellen);
        },
        0, 0));
    EXPECT_FALSE(m->GetMatrix().IstGesetzt(10, 10));
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix()) << "the view is stale";
    m->SetzeRaster(schluessel(), nullptr);
}

namespace {

// Runs f on a thread of its own and waits for it at most 20 s. A call that hangs fails the test
// and ends the program at once, which could not end otherwise.
void binnen(const std::function<void()>& f) {
    auto fertig = std::make_shared<std::promise<void>>();
    std::future<void> ende = fertig->get_future();
    std::thread([f, fertig] {
        try {
            f();
            fertig->set_value();
        } catch (...) {
            fertig->set_exception(std::current_exception());
        }
    }).detach();
    if (ende.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the call into the board hangs";
        std::fflush(nullptr);
        std::_Exit(1);
    }
    ende.get();
}

// A shape whose Zeichnen and IstEnthalten call the board back; the board is the learner's own
// record, as a learner's shape reaches it.
class Rueckrufer : public Geo {
public:
    Rueckrufer(Zeichenpult& p, std::function<void(Zeichenpult&)> r) : pult(p), ruf(std::move(r)) {}
    std::int64_t GetX() const override { return 60; }
    std::int64_t GetY() const override { return 60; }
    void SetX(std::int64_t) override {}
    void SetY(std::int64_t) override {}
    void Verschieben(std::int64_t, std::int64_t) override {}
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        ruf(pult);
        return x == 60 && y == 60;
    }
    void Zeichnen(Matrix& m) const override {
        m.Punkte[60][60] = true;
        ruf(pult);
    }

private:
    Zeichenpult& pult;
    std::function<void(Zeichenpult&)> ruf;
};

struct Rueckruf {
    const char* name;
    std::function<void(Zeichenpult&)> ruf;
};

}  // namespace

// Every call back into the board from a shape's Zeichnen and IstEnthalten: on the adding thread,
// in a drag step and in a tap, none hangs; what it adds shows once the board's operation is done.
TEST(Lernercode, ZeichnenUndIstEnthaltenRufenDasBrettZurueck) {
    const Rueckruf rufe[] = {
        {"GetBild", [](Zeichenpult& p) { EXPECT_TRUE(p.GetBild().IstSchwarz(60, 60)); }},
        {"GetMatrix", [](Zeichenpult& p) { EXPECT_TRUE(p.Mal->GetMatrix().IstGesetzt(60, 60)); }},
        {"Objekte", [](Zeichenpult& p) { EXPECT_FALSE(p.Mal->Objekte().empty()); }},
        {"Klickbar", [](Zeichenpult& p) { static_cast<void>(p.Mal->Klickbar()); }},
        {"NeuerPunkt", [](Zeichenpult& p) { p.NeuerPunkt(200, 200); }},
        {"Hinzu", [](Zeichenpult& p) { p.Mal->Hinzu(NewPunkt(201, 200)); }},
        {"NeuesVerschiebbares",
         [](Zeichenpult& p) {
             p.NeuesVerschiebbares(
                 NewVerschiebbar(NewRechteck(300, 300, 2, 2), "v", std::make_unique<Ja>()));
         }},
        {"NeuerTastenhoerer",
         [](Zeichenpult& p) { p.NeuerTastenhoerer(std::make_unique<Aufzeichner>()); }},
        {"ImFenster", [](Zeichenpult& p) { EXPECT_FALSE(p.ImFenster([] {})); }},
    };
    for (const Rueckruf& r : rufe) {
        SCOPED_TRACE(r.name);
        binnen([&r] {
            const auto pult = NewZeichenpultOhneFenster();
            Bildschirm schirm(*pult->Mal);
            pult->Mal->SetzeRaster(schluessel(), &schirm);
            pult->Mal->Hinzu(std::make_unique<Rueckrufer>(*pult, r.ruf));
            pult->Mal->NeuesVerschiebbares(NewVerschiebbar(
                std::make_unique<Rueckrufer>(*pult, r.ruf), "R", std::make_unique<Ja>()));
            pult->Mal->Tippen(schluessel(), 60.5f, 60.5f);
            pult->Mal->Ziehen(schluessel(), 60.5f, 60.5f);
            pult->Mal->Ziehen(schluessel(), 61.5f, 60.5f);
            pult->Mal->NeuZeichen();
            // From another thread meanwhile.
            std::thread([&] { static_cast<void>(pult->GetBild()); }).join();
            pruefen(*pult->Mal, schirm, "after the calls");
            pult->Mal->SetzeRaster(schluessel(), nullptr);
        });
    }
}

// What a shape's Zeichnen adds joins the board once the add is done, in the order asked.
TEST(Lernercode, WasZeichnenHinzufuegtKommtDanach) {
    const auto pult = NewZeichenpultOhneFenster();
    bool einmal = true;
    pult->Mal->Hinzu(std::make_unique<Rueckrufer>(*pult, [&einmal](Zeichenpult& p) {
        if (!std::exchange(einmal, false)) return;
        p.NeuerPunkt(10, 10);
        p.NeuesRechteck(20, 20, 3, 3);
    }));
    const std::vector<const Geo*> formen = pult->Mal->Objekte();
    ASSERT_EQ(formen.size(), 3u);
    EXPECT_EQ(formen[1]->GetX(), 10);
    EXPECT_EQ(formen[2]->GetX(), 20);
    EXPECT_TRUE(pult->GetBild().IstSchwarz(10, 10));
    EXPECT_TRUE(pult->GetBild().IstSchwarz(23, 23));
    EXPECT_TRUE(pult->Mal->GetMatrix() == vollesNeuZeichnen(*pult->Mal));
}

// An entry registered from a shape's Zeichnen waits for the operation's end; when the operation
// throws instead, on this thread or on one that ends with it, the reference handed out still
// names the entry (under the address sanitizer a freed one fails), and once registered later it
// is the same entry.
TEST(Lernercode, EinAusZeichnenAngemeldeterEintragUeberlebtDenWurf) {
    for (const bool eigenerFaden : {false, true}) {
        SCOPED_TRACE(eigenerFaden ? "thread that ends" : "same thread");
        const auto pult = NewZeichenpultOhneFenster();
        Verschiebbar* eintrag = nullptr;
        const auto hinzu = [&] {
            EXPECT_THROW(pult->Mal->Hinzu(std::make_unique<Rueckrufer>(
                             *pult,
                             [&eintrag](Zeichenpult& p) {
                                 if (eintrag) return;
                                 eintrag = &p.NeuesVerschiebbares(NewVerschiebbar(
                                     NewRechteck(300, 300, 2, 2), "v", std::make_unique<Ja>()));
                                 throw std::runtime_error("kaputt");
                             })),
                         std::runtime_error);
        };
        if (eigenerFaden)
            std::thread(hinzu).join();
        else
            hinzu();
        ASSERT_NE(eintrag, nullptr);
        EXPECT_EQ(eintrag->Name, "v");
        ASSERT_TRUE(eintrag->IstVollstaendig());
        EXPECT_EQ(eintrag->Objekt->GetX(), 300);
        // The next operation of the same thread registers it.
        pult->NeuerPunkt(5, 5);
        const std::vector<Verschiebbar*> klickbar = pult->Mal->Klickbar();
        EXPECT_EQ(std::count(klickbar.begin(), klickbar.end(), eintrag), eigenerFaden ? 0 : 1);
        if (!eigenerFaden) {
            EXPECT_TRUE(pult->GetBild().IstSchwarz(300, 300));
        }
        pult->Mal->NeuZeichen();
        EXPECT_EQ(eintrag->Name, "v");
    }
}

// A full redraw asked from inside a redraw could never end: it throws, out of the operation that
// ran the shape, and the board goes on.
TEST(Lernercode, NeuZeichenAusZeichnenWirft) {
    for (const bool alle : {false, true}) {
        const auto pult = NewZeichenpultOhneFenster();
        bool ruft = true;
        EXPECT_THROW(pult->Mal->Hinzu(std::make_unique<Rueckrufer>(*pult,
                                                                   [&ruft, alle](Zeichenpult& p) {
                                                                       if (!ruft) return;
                                                                       if (alle)
                                                                           p.Mal->AlleZeichnen();
                                                                       else
                                                                           p.Mal->NeuZeichen();
                                                                   })),
                     std::logic_error);
        ruft = false;
        EXPECT_EQ(pult->Mal->Objekte().size(), 1u);
        pult->NeuerPunkt(5, 5);
        pult->Mal->NeuZeichen();
        EXPECT_TRUE(pult->GetBild().IstSchwarz(60, 60));
        EXPECT_TRUE(pult->GetBild().IstSchwarz(5, 5));
    }
}

namespace {

// Draws a row of pixels from (X, Y) and throws after `bis` of them, as long as it is told to.
class Werfer : public Geo {
public:
    Werfer(std::int64_t x, std::int64_t y, int bis) : X(x), Y(y), bis(bis) {}
    bool Wirft = true;
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X += x;
        Y += y;
    }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override { return x == X && y == Y; }
    void Zeichnen(Matrix& m) const override {
        for (int i = 0; i < 10; ++i) {
            if (Wirft && i == bis) throw std::runtime_error("kaputt");
            m.Punkte[X + i][Y] = true;
        }
    }

private:
    std::int64_t X, Y;
    int bis;
};

// The matrix by the definition of the operations: a new matrix, then every shape in order,
// until one throws.
Matrix bisZumWurf(const Malflaeche& m) {
    Matrix neu = NewMatrix();
    try {
        for (const Geo* g : m.Objekte()) g->Zeichnen(neu);
        for (const Verschiebbar* v : m.Klickbar()) v->Objekt->Zeichnen(neu);
    } catch (const std::runtime_error&) {
    }
    return neu;
}

}  // namespace

// Hinzu keeps a shape before it draws it: one that throws stays, with the pixels it drew, the
// exception reaches the caller, and a drag step, the view and NeuZeichen agree on the matrix,
// while the shape throws and after it stops.
TEST(Lernercode, EineWerfendeFormBleibtUndJederWegZeichnetGleich) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    m->NeuesRechteck(100, 100, 20, 20);
    m->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(20, 20, 10, 10), "Kasten", std::make_unique<Ja>()));
    auto* werfer = new Werfer(100, 110, 4);
    EXPECT_THROW(m->Hinzu(std::unique_ptr<Geo>(werfer)), std::runtime_error);
    ASSERT_EQ(m->Objekte().size(), 2u);
    EXPECT_EQ(m->Objekte()[1], werfer);
    EXPECT_TRUE(m->GetMatrix().IstGesetzt(103, 110));
    EXPECT_FALSE(m->GetMatrix().IstGesetzt(104, 110));
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());

    // The drag's start and step draw the shape again, which throws again: the same matrix as
    // NeuZeichen's.
    EXPECT_THROW(m->Ziehen(schluessel(), 21.5f, 21.5f), std::runtime_error);
    EXPECT_THROW(m->Ziehen(schluessel(), 31.5f, 21.5f), std::runtime_error);
    const Matrix nachZug = m->GetMatrix();
    EXPECT_TRUE(nachZug == bisZumWurf(*m));
    EXPECT_TRUE(schirm.Gezeigt == nachZug);
    EXPECT_THROW(m->NeuZeichen(), std::runtime_error);
    EXPECT_TRUE(m->GetMatrix() == nachZug);
    EXPECT_TRUE(schirm.Gezeigt == nachZug);

    // Once it draws in full, every route shows it in full.
    werfer->Wirft = false;
    m->Ziehen(schluessel(), 41.5f, 21.5f);
    pruefen(*m, schirm, "drag step");
    EXPECT_TRUE(m->GetMatrix().IstGesetzt(109, 110));
    m->NeuZeichen();
    pruefen(*m, schirm, "NeuZeichen");
    m->SetzeRaster(schluessel(), nullptr);
}
