// The surface's pointer and key handlers, driven directly with recording receivers.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Bildtext.h"
#include "Empfaenger.h"
#include "Testzugang.h"
#include "ZaehlRaster.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "modell/Kreis.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {

// A draggable entry with handles on its shape and receiver; the test owns it until Anmelden
// hands it to a surface.
struct Eintrag {
    Eintrag(std::unique_ptr<Geo> form, const std::string& name, std::vector<std::string>& log)
        : eigen(NewVerschiebbar(std::move(form), name, std::make_unique<Aufzeichner>(log))),
          V(*eigen),
          Form(*V.Objekt),
          Empfaenger(static_cast<Aufzeichner&>(*V.Empfaenger)) {}
    std::unique_ptr<Verschiebbar> eigen;
    Verschiebbar& V;
    Geo& Form;
    Aufzeichner& Empfaenger;

    // Whether the surface took this very entry.
    bool Anmelden(Malflaeche& mal) { return &mal.NeuesVerschiebbares(std::move(eigen)) == &V; }

    std::string Anker() const {
        return std::to_string(Form.GetX()) + " " + std::to_string(Form.GetY());
    }
};

class Brett : public ::testing::Test {
protected:
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    ZaehlRaster raster;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Eintrag>> eintraege;

    void SetUp() override { mal->SetzeRaster(schluessel(), &raster); }
    void TearDown() override { mal->SetzeRaster(schluessel(), nullptr); }

    Eintrag& rechteck(const std::string& name, std::int64_t x, std::int64_t y, std::int64_t b,
                      std::int64_t h) {
        eintraege.push_back(std::make_unique<Eintrag>(NewRechteck(x, y, b, h), name, log));
        EXPECT_TRUE(eintraege.back()->Anmelden(*mal));
        return *eintraege.back();
    }

    // The log so far, and a fresh one for the next step.
    std::vector<std::string> nimmLog() {
        auto l = log;
        log.clear();
        return l;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Brett, LeereListenAendernNichtsUndZeichnenNichts) {
    mal->NeuesRechteck(10, 10, 5, 5);
    const Matrix vorher = mal->GetMatrix();
    const int auffrischungen = raster.Aufrufe;

    mal->Tippen(schluessel(), 12, 10);
    mal->SekundaerTippen(schluessel(), 12, 10);
    mal->Ziehen(schluessel(), 12, 10);
    mal->Ziehen(schluessel(), 40, 40);
    mal->ZiehenBeendet(schluessel(), true);
    mal->Tippen(schluessel(), 40, 40);
    mal->ZiehenBeendet(schluessel(), false);
    mal->taste(schluessel(), "A");
    mal->TasteRunter(schluessel(), "B");
    mal->TasteHoch(schluessel(), "B");
    mal->GetippteTaste(schluessel(), "C");
    mal->GetipptesZeichen(schluessel(), U'c');
    mal->FokusErhalten(schluessel());
    mal->FokusVerloren(schluessel());

    EXPECT_EQ(raster.Aufrufe, auffrischungen);
    EXPECT_EQ(mal->GetMatrix().Punkte, vorher.Punkte);
    EXPECT_FALSE(mal->Dragging());
    EXPECT_EQ(mal->Selektiert(), nullptr);
    EXPECT_FALSE(mal->DragEv().has_value());
}

TEST_F(Brett, RegistrierenZeichnetDieFormUndWeistUnvollstaendigeAb) {
    Eintrag& r = rechteck("R", 2, 1, 3, 2);
    EXPECT_EQ(Bildtext(mal->GetMatrix(), 0, 0, 7, 5),
              ".......\n"
              "..####.\n"
              "..#..#.\n"
              "..####.\n"
              ".......\n");
    EXPECT_GE(raster.Aufrufe, 1);
    ASSERT_EQ(mal->Klickbar().size(), 1u);
    EXPECT_EQ(mal->Klickbar()[0], &r.V);

    // Entries without a shape or a receiver stay alive for their references but are not
    // registered, and are neither drawn nor hit; null ones give empty stand-ins.
    Verschiebbar& ohneForm = mal->NeuesVerschiebbares(
        NewVerschiebbar(nullptr, "ohne Form", std::make_unique<Aufzeichner>(log)));
    Verschiebbar& ohneEmpfaenger = mal->NeuesVerschiebbares(
        NewVerschiebbar(NewRechteck(0, 0, 1, 1), "ohne Empfaenger", nullptr));
    EXPECT_EQ(ohneForm.Name, "ohne Form");
    EXPECT_EQ(ohneEmpfaenger.Name, "ohne Empfaenger");
    EXPECT_FALSE(ohneForm.IstVollstaendig());
    EXPECT_FALSE(ohneEmpfaenger.IstVollstaendig());
    EXPECT_FALSE(mal->NeuesVerschiebbares(nullptr).IstVollstaendig());
    mal->NeuerTastenhoerer(nullptr).TasteGedrueckt("A");
    EXPECT_EQ(mal->Klickbar().size(), 1u);
    EXPECT_TRUE(mal->Tasteninteressiert().empty());
    mal->Tippen(schluessel(), 0, 0);
    EXPECT_TRUE(nimmLog().empty());

    // A full redraw keeps the registered shape.
    mal->NeuZeichen();
    EXPECT_EQ(Bildtext(mal->GetMatrix(), 0, 0, 7, 5),
              ".......\n"
              "..####.\n"
              "..#..#.\n"
              "..####.\n"
              ".......\n");
}

// A tap asks the later entry, a drag moves the earlier one.
TEST_F(Brett, UeberlappungTippenFragtDasSpaetereZiehenNimmtDasFruehere) {
    Eintrag& a = rechteck("A", 10, 10, 20, 20);
    Eintrag& b = rechteck("B", 15, 15, 20, 20);
    const int auffrischungen = raster.Aufrufe;

    mal->Tippen(schluessel(), 20, 20);
    EXPECT_EQ(nimmLog(), (Log{"Angeklickt B 15 15", "Losgelassen B 15 15"}));
    EXPECT_EQ(raster.Aufrufe, auffrischungen) << "a tap redraws nothing";

    // Outside B only A is hit.
    mal->Tippen(schluessel(), 12, 12);
    EXPECT_EQ(nimmLog(), (Log{"Angeklickt A 10 10", "Losgelassen A 10 10"}));
    mal->Tippen(schluessel(), 100, 100);
    EXPECT_EQ(nimmLog(), Log{});

    mal->Ziehen(schluessel(), 20, 20);
    EXPECT_EQ(nimmLog(), Log{"Angeklickt A 10 10"});
    EXPECT_TRUE(mal->Dragging());
    EXPECT_EQ(mal->Selektiert(), &a.V);
    EXPECT_EQ(mal->DragX(), 10);
    EXPECT_EQ(mal->DragY(), 10);
    mal->Ziehen(schluessel(), 50, 60);
    EXPECT_EQ(nimmLog(), Log{"Verschoben A 10 10"});
    EXPECT_EQ(a.Anker(), "40 50");
    EXPECT_EQ(b.Anker(), "15 15");
    mal->ZiehenBeendet(schluessel(), true);
    EXPECT_EQ(nimmLog(), Log{"Losgelassen A 40 50"});
    mal->Tippen(schluessel(), 50, 60);
    EXPECT_EQ(nimmLog(), Log{}) << "the tap of the drag's own release is swallowed";
    EXPECT_FALSE(mal->Dragging());
    EXPECT_EQ(mal->Selektiert(), &a.V) << "the last dragged entry stays selected";
}

// Which answer refuses what: each row is one receiver answering false to one question, with the
// calls of a whole primary drag from (12, 12) over (30, 12) to (40, 20), released over the
// surface, and where the shape ends up.
TEST_F(Brett, EinEmpfaengerDerAblehntHaeltSeinenSchrittAuf) {
    struct Fall {
        const char* name;
        bool klick, schieben, los;
        Log erwartet;
        const char* anker;
        bool neuGezeichnet;
    };
    const Fall faelle[] = {
        {"alles erlaubt",
         true,
         true,
         true,
         {"Angeklickt R 10 10", "Verschoben R 10 10", "Verschoben R 28 10", "Losgelassen R 38 18"},
         "38 18",
         true},
        // Every further move repeats the hit test and asks again; the release is an ordinary
        // tap on the topmost entry under the pointer.
        {"Start abgelehnt",
         false,
         true,
         true,
         {"Angeklickt R 10 10", "Angeklickt R 10 10", "Angeklickt R 10 10", "Angeklickt R 10 10",
          "Losgelassen R 10 10"},
         "10 10",
         false},
        // A pinned shape is asked on every move and stays.
        {"Verschieben abgelehnt",
         true,
         false,
         true,
         {"Angeklickt R 10 10", "Verschoben R 10 10", "Verschoben R 10 10", "Losgelassen R 10 10"},
         "10 10",
         true},
        {"Loslassen abgelehnt",
         true,
         true,
         false,
         {"Angeklickt R 10 10", "Verschoben R 10 10", "Verschoben R 28 10", "Losgelassen R 38 18"},
         "38 18",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto flaeche = NewMalflaeche();
        ZaehlRaster zaehler;
        flaeche->SetzeRaster(schluessel(), &zaehler);
        Log protokoll;
        Eintrag r(NewRechteck(10, 10, 40, 20), "R", protokoll);
        r.Empfaenger.Klick = f.klick;
        r.Empfaenger.Schieben = f.schieben;
        r.Empfaenger.Los = f.los;
        r.Anmelden(*flaeche);
        const int vorher = zaehler.Aufrufe;

        flaeche->Ziehen(schluessel(), 12, 12);
        flaeche->Ziehen(schluessel(), 30, 12);
        flaeche->Ziehen(schluessel(), 40, 20);
        flaeche->ZiehenBeendet(schluessel(), true);
        flaeche->Tippen(schluessel(), 40, 20);

        EXPECT_EQ(protokoll, f.erwartet);
        EXPECT_EQ(r.Anker(), f.anker);
        EXPECT_EQ(zaehler.Aufrufe > vorher, f.neuGezeichnet);
        EXPECT_FALSE(flaeche->Dragging());
        flaeche->SetzeRaster(schluessel(), nullptr);
    }
}

TEST_F(Brett, AbgelehntesVerschiebenBehaeltDasLetzteZugereignis) {
    Eintrag& r = rechteck("R", 10, 10, 40, 20);
    mal->Ziehen(schluessel(), 12, 12);
    mal->Ziehen(schluessel(), 20, 14);
    ASSERT_EQ(r.Anker(), "18 12");
    r.Empfaenger.Schieben = false;
    const int vorher = raster.Aufrufe;
    mal->Ziehen(schluessel(), 30, 25);
    EXPECT_EQ(r.Anker(), "18 12");
    EXPECT_EQ(raster.Aufrufe, vorher);
    ASSERT_TRUE(mal->DragEv().has_value());
    EXPECT_EQ(mal->DragEv()->X, 20);
    EXPECT_EQ(mal->DragEv()->Y, 14);
    // The release lands the shape where the last accepted event put it, and redraws.
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(r.Anker(), "18 12");
    EXPECT_GT(raster.Aufrufe, vorher);
}

TEST_F(Brett, ZoomZweiTeiltZeigerpositionUndVersatz) {
    Eintrag& r = rechteck("R", 15, 15, 10, 10);
    mal->Zoom = 2.0f;
    mal->Ziehen(schluessel(), 40, 40);
    EXPECT_EQ(nimmLog(), Log{"Angeklickt R 15 15"});
    EXPECT_EQ(mal->DragX(), 5);
    EXPECT_EQ(mal->DragY(), 5);
    mal->Ziehen(schluessel(), 60, 80);
    EXPECT_EQ(r.Anker(), "25 35");
    EXPECT_EQ(Bildtext(mal->GetMatrix(), 14, 14, 3, 3), "...\n...\n...\n")
        << "the old outline is gone";
    EXPECT_TRUE(mal->GetMatrix().IstGesetzt(25, 35));
    EXPECT_TRUE(mal->GetMatrix().IstGesetzt(35, 45));

    // The drag end recomputes the cell of the last drag event at the zoom of that moment.
    mal->Zoom = 4.0f;
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(r.Anker(), "10 15");
}

// The drag state ends with the release that ends the gesture. Left set after a drag that the
// secondary or middle button ended, or that ended away from the surface (both arrive here as a
// drag end that no tap follows), the next drag anywhere moved the old entry with the old offset.
TEST_F(Brett, DasZiehenEndetMitSeinemLoslassen) {
    Eintrag& a = rechteck("A", 10, 10, 10, 10);
    Eintrag& b = rechteck("B", 100, 100, 10, 10);

    mal->Ziehen(schluessel(), 12, 12);
    mal->Ziehen(schluessel(), 22, 12);
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_FALSE(mal->Dragging());
    EXPECT_EQ(a.Anker(), "20 10");

    // The next drag starts with a hit test: over B it drags B, over nothing it drags nothing.
    nimmLog();
    mal->Ziehen(schluessel(), 105, 105);
    mal->Ziehen(schluessel(), 115, 105);
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(nimmLog(),
              (Log{"Angeklickt B 100 100", "Verschoben B 100 100", "Losgelassen B 110 100"}));
    EXPECT_EQ(a.Anker(), "20 10");
    EXPECT_EQ(b.Anker(), "110 100");

    mal->Ziehen(schluessel(), 300, 300);
    mal->Ziehen(schluessel(), 310, 310);
    EXPECT_EQ(nimmLog(), Log{});
    EXPECT_EQ(a.Anker(), "20 10");
    EXPECT_EQ(b.Anker(), "110 100");

    // A tap afterwards is an ordinary tap, not swallowed.
    mal->Tippen(schluessel(), 22, 12);
    EXPECT_EQ(nimmLog(), (Log{"Angeklickt A 20 10", "Losgelassen A 20 10"}));
}

// A primary release over the surface ends the drag and then arrives as a tap, which is
// swallowed, even when the receiver refuses the release; the tap after that counts again.
TEST_F(Brett, DasTippenDesEigenenLoslassensWirdGeschluckt) {
    Eintrag& a = rechteck("A", 10, 10, 10, 10);
    for (bool los : {true, false}) {
        SCOPED_TRACE(los);
        a.Empfaenger.Los = los;
        mal->Ziehen(schluessel(), 12, 12);
        mal->Ziehen(schluessel(), 13, 12);
        mal->ZiehenBeendet(schluessel(), true);
        EXPECT_TRUE(mal->Dragging());
        nimmLog();
        mal->Tippen(schluessel(), 13, 12);
        EXPECT_EQ(nimmLog(), Log{});
        EXPECT_FALSE(mal->Dragging());
        mal->Tippen(schluessel(), 13, 12);
        EXPECT_EQ(nimmLog().size(), 2u);
    }
}

TEST_F(Brett, TippenLiestDenAnkerFuerJedenAufrufNeu) {
    // A receiver that moves its own shape when it is pressed.
    class Springer : public MausInterface {
    public:
        Geo* form = nullptr;
        Log* log = nullptr;
        bool MitMausAngeklickt(const std::string&, std::int64_t x, std::int64_t y) override {
            log->push_back("Angeklickt " + std::to_string(x) + " " + std::to_string(y));
            form->Verschieben(3, 4);
            return true;
        }
        bool MitMausLosgelassen(const std::string&, std::int64_t x, std::int64_t y) override {
            log->push_back("Losgelassen " + std::to_string(x) + " " + std::to_string(y));
            return true;
        }
        bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
            return true;
        }
    };
    auto form = NewRechteck(10, 10, 10, 10);
    auto s = std::make_unique<Springer>();
    s->form = form.get();
    s->log = &log;
    ASSERT_TRUE(mal->NeuesVerschiebbares(NewVerschiebbar(std::move(form), "S", std::move(s)))
                    .IstVollstaendig());
    mal->Tippen(schluessel(), 12, 12);
    EXPECT_EQ(nimmLog(), (Log{"Angeklickt 10 10", "Losgelassen 13 14"}));
}

// Receivers and listeners run without the surface's lock: they may draw, register and read.
TEST_F(Brett, EmpfaengerUndHoererDuerfenDasBrettBenutzen) {
    class Zeichner : public MausInterface, public TastaturInterface {
    public:
        Malflaeche* mal = nullptr;
        // Entries and a listener still to register, shared by all the test's Zeichner.
        std::vector<std::unique_ptr<Verschiebbar>>* weitere = nullptr;
        std::unique_ptr<TastaturInterface>* hoerer = nullptr;
        int* aufrufe = nullptr;
        bool benutze() {
            ++*aufrufe;
            mal->NeuerPunkt(1, 1);
            mal->NeuZeichen();
            static_cast<void>(mal->Klickbar());
            static_cast<void>(mal->GetMatrix());
            return true;
        }
        bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
            if (!weitere->empty()) {
                mal->NeuesVerschiebbares(std::move(weitere->back()));
                weitere->pop_back();
            }
            return benutze();
        }
        bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
            return benutze();
        }
        bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
            return benutze();
        }
        void TasteGedrueckt(const std::string&) override {
            if (*hoerer) mal->NeuerTastenhoerer(std::move(*hoerer));
            benutze();
        }
    };
    int aufrufe = 0;
    std::vector<std::unique_ptr<Verschiebbar>> weitere;
    std::unique_ptr<TastaturInterface> hoerer;
    const auto zeichner = [&] {
        auto z = std::make_unique<Zeichner>();
        z->mal = mal.get();
        z->weitere = &weitere;
        z->hoerer = &hoerer;
        z->aufrufe = &aufrufe;
        return z;
    };
    // The tap and the drag start each register a further entry.
    weitere.push_back(NewVerschiebbar(NewKreis(200, 200, 5), "Z3", zeichner()));
    weitere.push_back(NewVerschiebbar(NewKreis(100, 200, 5), "Z2", zeichner()));
    ASSERT_TRUE(
        mal->NeuesVerschiebbares(NewVerschiebbar(NewRechteck(10, 10, 10, 10), "Z", zeichner()))
            .IstVollstaendig());
    mal->Tippen(schluessel(), 12, 12);
    mal->Ziehen(schluessel(), 12, 12);
    mal->Ziehen(schluessel(), 14, 12);
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_EQ(aufrufe, 5);
    EXPECT_EQ(mal->Klickbar().size(), 3u);

    hoerer = zeichner();
    mal->NeuerTastenhoerer(zeichner());
    mal->taste(schluessel(), "A");
    EXPECT_EQ(aufrufe, 6) << "a listener registered during a key hears the next key";
    mal->TasteRunter(schluessel(), "B");
    EXPECT_EQ(aufrufe, 8);
}

TEST_F(Brett, TastenGehenAnAlleHoererInIhrerReihenfolge) {
    class Hoerer : public TastaturInterface {
    public:
        Hoerer(Log& log, std::string name) : log(log), name(std::move(name)) {}
        void TasteGedrueckt(const std::string& taste) override {
            log.push_back(name + ":" + taste);
        }

    private:
        Log& log;
        std::string name;
    };
    mal->NeuerTastenhoerer(std::make_unique<Hoerer>(log, "1"));
    mal->NeuerTastenhoerer(std::make_unique<Hoerer>(log, "2"));
    const int vorher = raster.Aufrufe;
    mal->taste(schluessel(), "A");
    mal->TasteRunter(schluessel(), "Space");
    mal->TasteHoch(schluessel(), "Left");
    mal->GetippteTaste(schluessel(), "Left");
    mal->GetipptesZeichen(schluessel(), U'x');
    EXPECT_EQ(nimmLog(), (Log{"1:A", "2:A", "1:Space", "2:Space"}));
    EXPECT_EQ(raster.Aufrufe, vorher);
}

TEST(Brettzelle, TeiltInEinfacherGenauigkeitUndSchneidetZurNullHinAb) {
    constexpr std::int64_t maxi = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t mini = std::numeric_limits<std::int64_t>::min();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Fall {
        float zoom, px, py;
        bool gueltig;
        std::int64_t x, y;
    };
    const Fall faelle[] = {
        {1.0f, 12.9f, 0.5f, true, 12, 0},
        {1.0f, -0.5f, -1.5f, true, 0, -1},
        {2.0f, 40.0f, 41.0f, true, 20, 20},
        {0.5f, 3.0f, 0.2f, true, 6, 0},
        // In double precision 1 / 0.1f is just below 10; in single precision it is 10.
        {0.1f, 1.0f, 0.7f, true, 10, 7},
        {1.1f, 11.0f, -11.0f, true, 10, -10},
        {1.0f, 1e30f, -1e30f, true, maxi, mini},
        {0.1f, 9.3e17f, -9.3e17f, true, maxi, mini},
        {1.0f, inf, 0.0f, false, 0, 0},
        {1.0f, 0.0f, std::nanf(""), false, 0, 0},
        {0.0f, 1.0f, 1.0f, false, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zoom << " " << f.px << " " << f.py);
        Malflaeche m;
        m.Zoom = f.zoom;
        const auto z = Brettzugang::Brettzelle(m, f.px, f.py);
        ASSERT_EQ(z.has_value(), f.gueltig);
        if (!z) continue;
        EXPECT_EQ(z->X, f.x);
        EXPECT_EQ(z->Y, f.y);
    }
    EXPECT_LT(1.0 / static_cast<double>(0.1f), 10.0);
    EXPECT_LT(11.0 / static_cast<double>(1.1f), 10.0);
}

// Far out pointer positions and anchors: the offset and the new anchor wrap instead of
// overflowing, so the anchor still follows the pointer exactly.
TEST_F(Brett, RandwerteLaufenOhneUeberlauf) {
    // A shape that is hit everywhere.
    class Ueberall : public Punkt {
    public:
        using Punkt::Punkt;
        bool IstEnthalten(std::int64_t, std::int64_t) const override { return true; }
    };
    constexpr std::int64_t mini = std::numeric_limits<std::int64_t>::min();
    eintraege.push_back(
        std::make_unique<Eintrag>(std::make_unique<Ueberall>(mini, mini + 1), "U", log));
    Eintrag& u = *eintraege.back();
    ASSERT_TRUE(u.Anmelden(*mal));
    mal->Ziehen(schluessel(), 10, 20);
    mal->Ziehen(schluessel(), 15, 22);
    EXPECT_EQ(u.Form.GetX(), mini + 5);
    EXPECT_EQ(u.Form.GetY(), mini + 3);
    mal->Ziehen(schluessel(), 1e30f, -1e30f);
    mal->Ziehen(schluessel(), std::nanf(""), 0.0f);
    mal->ZiehenBeendet(schluessel(), false);
    EXPECT_FALSE(mal->Dragging());
}

// Registering and drawing from a worker while the handlers drag and the view reads the picture.
TEST_F(Brett, RegistrierenUndZiehenNebenlaeufig) {
    Eintrag& r = rechteck("R", 10, 10, 20, 20);
    std::atomic<bool> fertig{false};
    std::vector<std::unique_ptr<Eintrag>> weitere;
    for (int i = 0; i < 50; ++i)
        weitere.push_back(std::make_unique<Eintrag>(NewKreis(200, 5 * i, 3), "K", log));
    std::thread arbeiter([&] {
        for (auto& e : weitere) {
            e->Anmelden(*mal);
            mal->NeuerPunkt(300, 5);
        }
    });
    std::thread maler([&] {
        while (!fertig) static_cast<void>(mal->zeichnen(11, 11, 0, 0));
    });
    // Only R's receiver writes to the shared log: the others are never hit.
    for (int i = 0; i < 50; ++i) {
        mal->Ziehen(schluessel(), 12.0f + static_cast<float>(i % 10), 12);
        mal->ZiehenBeendet(schluessel(), false);
    }
    arbeiter.join();
    fertig = true;
    maler.join();
    EXPECT_EQ(mal->Klickbar().size(), 51u);
    EXPECT_EQ(r.Form.GetY(), 10);
}

namespace {

// Hears presses and releases, and asks the surface at each whether the key is held, as a
// listener of a learner's may.
class Tastenbuch : public TastaturInterface {
public:
    Tastenbuch(Log& log, const Malflaeche& mal) : log(log), mal(mal) {}
    void TasteGedrueckt(const std::string& name) override {
        log.push_back("runter " + name + (mal.IstGedrueckt(name) ? "+" : "-"));
    }
    void TasteLosgelassen(const std::string& name) override {
        log.push_back("hoch " + name + (mal.IstGedrueckt(name) ? "+" : "-"));
    }

private:
    Log& log;
    const Malflaeche& mal;
};

}  // namespace

// A key is held from its press to its release whether the listeners may hear it or not; they
// hear a press once however often it comes again, and the release only of a press they heard.
TEST_F(Brett, GehalteneTastenUndIhreHoerer) {
    mal->NeuerTastenhoerer(std::make_unique<Tastenbuch>(log, *mal));
    mal->TasteDruck(schluessel(), "Left", true);
    mal->TasteDruck(schluessel(), "Left", true);
    mal->TasteRunter(schluessel(), "Left");
    mal->TasteDruck(schluessel(), "1", false);
    EXPECT_TRUE(mal->IstGedrueckt("Left"));
    EXPECT_TRUE(mal->IstGedrueckt("1"));
    EXPECT_FALSE(mal->IstGedrueckt("Right"));
    EXPECT_FALSE(mal->IstGedrueckt(""));
    mal->TasteLos(schluessel(), "1");
    mal->TasteHoch(schluessel(), "Left");
    mal->TasteLos(schluessel(), "Left");
    EXPECT_EQ(nimmLog(), (Log{"runter Left+", "hoch Left-"}));

    mal->TasteDruck(schluessel(), "A", true);
    mal->TasteDruck(schluessel(), "Control", false);
    mal->TasteDruck(schluessel(), "Space", true);
    mal->AlleTastenLos(schluessel());
    EXPECT_EQ(nimmLog(), (Log{"runter A+", "runter Space+", "hoch A-", "hoch Space-"}));
    EXPECT_FALSE(mal->IstGedrueckt("Control"));
}

// What a listener throws from TasteLosgelassen comes out of the release when no handler takes
// it; the key is released all the same.
TEST_F(Brett, LoslassenDasWirftLaesstDieTasteLos) {
    class Wirft : public TastaturInterface {
    public:
        void TasteGedrueckt(const std::string&) override {}
        void TasteLosgelassen(const std::string&) override { throw std::runtime_error("los"); }
    };
    mal->NeuerTastenhoerer(std::make_unique<Wirft>());
    mal->TasteDruck(schluessel(), "B", true);
    EXPECT_THROW(mal->TasteLos(schluessel(), "B"), std::runtime_error);
    EXPECT_FALSE(mal->IstGedrueckt("B"));
}

// A press reaches every click listener with the cell under it, at the zoom of that moment, on
// a shape or beside it, for each button; off the board's cells it reaches none. A listener may
// ask the board and add listeners, which hear the next press.
TEST_F(Brett, KlicksMitZelleUndKnopf) {
    Eintrag& r = rechteck("R", 10, 10, 20, 20);
    mal->BeiKlick(nullptr);
    bool zweiter = false;
    mal->BeiKlick([this, &zweiter](std::int64_t x, std::int64_t y, Maustaste t) {
        log.push_back(std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(static_cast<int>(t)));
        if (!std::exchange(zweiter, true))
            mal->BeiKlick([this](std::int64_t, std::int64_t, Maustaste) {
                log.push_back("zweiter " + std::to_string(mal->Objekte().size()));
            });
    });
    struct Fall {
        float zoom, px, py;
        Maustaste taste;
        Log erwartet;
    };
    const Fall faelle[] = {
        {1, 15.9f, 12.2f, Maustaste::Links, {"15 12 0"}},
        {1, 200, 300, Maustaste::Rechts, {"200 300 1", "zweiter 0"}},
        {2, 799.9f, 999.9f, Maustaste::Mitte, {"399 499 2", "zweiter 0"}},
        {2, 800, 10, Maustaste::Links, {}},
        {0.5f, 1, 250, Maustaste::Links, {}},
        {1, -0.5f, 3, Maustaste::Links, {"0 3 0", "zweiter 0"}},
        {1, -1, 3, Maustaste::Links, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.px) + " " + std::to_string(fall.py));
        mal->Zoom.store(fall.zoom);
        mal->Druecken(schluessel(), fall.px, fall.py, fall.taste);
        EXPECT_EQ(nimmLog(), fall.erwartet);
    }
    EXPECT_TRUE(r.Empfaenger.Nimm().empty()) << "a press alone asks no receiver";
}

// The pointer's cell follows the zoom while the pointer rests; off the view or off the board's
// cells it is not on the board, and the buttons are as the last event told.
TEST_F(Brett, MausstandBeiJedemZoom) {
    EXPECT_EQ(mal->GetMaus(), Mausstand{}) << "before the pointer came";
    mal->Zeigen(schluessel(), 120.5f, 60, true, false, true, false);
    EXPECT_EQ(mal->GetMaus(), (Mausstand{120, 60, true, false, true, false}));
    mal->Zoom.store(2);
    EXPECT_EQ(mal->GetMaus(), (Mausstand{60, 30, true, false, true, false}));
    mal->Zoom.store(0.25f);
    EXPECT_EQ(mal->GetMaus(), (Mausstand{482, 240, false, false, true, false}));
    mal->Zoom.store(1);
    mal->ZeigerFort(schluessel());
    EXPECT_EQ(mal->GetMaus(), (Mausstand{120, 60, false, false, true, false}));
    mal->Zeigen(schluessel(), std::numeric_limits<float>::quiet_NaN(), 3, true, true, false, true);
    EXPECT_EQ(mal->GetMaus(), (Mausstand{0, 0, false, true, false, true}));
}

// Pointer and keys are asked from other threads while the window's thread feeds them, also
// while a shape's code holds the surface for long (the thread sanitizer watches).
TEST_F(Brett, MausUndTastenAusAnderenThreads) {
    std::atomic<bool> fertig{false};
    std::thread leser([&] {
        while (!fertig.load()) {
            const Mausstand m = mal->GetMaus();
            // Each read is one consistent state: the buttons go with the place they came with.
            if (m.AufBrett && m.Y == 7 && m.Links != (m.X % 2 == 0)) fertig = true;
            (void)mal->IstGedrueckt("Up");
        }
    });
    for (int i = 0; i < 2000 && !fertig.load(); ++i) {
        mal->Zeigen(schluessel(), static_cast<float>(i % 400), 7, true, i % 2 == 0, false, false);
        mal->TasteDruck(schluessel(), "Up", true);
        mal->Druecken(schluessel(), 5, 5, Maustaste::Links);
        mal->TasteLos(schluessel(), "Up");
    }
    const bool zerrissen = fertig.exchange(true);
    leser.join();
    EXPECT_FALSE(zerrissen) << "a place read with the buttons of another";
    EXPECT_FALSE(mal->IstGedrueckt("Up"));
}
