// Moving and taking off shapes on the surface from code: after any sequence of Versetzen,
// Verschieben, direct moves with Nachziehen, Entfernen and Leeren, the view shows the matrix and
// the matrix is the full redraw; the board's own types refresh only what changed; calls from a
// shape's code and from a receiver neither hang nor touch what was freed; threads may do it all
// at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Bildtext.h"
#include "Empfaenger.h"
#include "Flaechenhilfen.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "modell/Geo.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

using flaeche::Bildschirm;
using flaeche::Radierer;
using flaeche::Schatten;

namespace {

void pruefen(const Malflaeche& m, const Bildschirm& schirm, const std::string& wo) {
    EXPECT_EQ(flaeche::Abweichung(m, schirm), "") << wo;
}

// Hands the shape over and keeps its address.
template <class T>
T* hinzu(Malflaeche& m, std::unique_ptr<T> f) {
    T* roh = f.get();
    m.Hinzu(std::move(f));
    return roh;
}

template <class T>
T* ziehbar(Malflaeche& m, std::unique_ptr<T> f, std::unique_ptr<MausInterface> e = nullptr) {
    T* roh = f.get();
    m.NeuesVerschiebbares(
        NewVerschiebbar(std::move(f), "Z", e ? std::move(e) : std::make_unique<Ja>()));
    return roh;
}

// Counts the learner's shapes that are gone.
std::atomic<int> weg{0};
class Zaehlform : public Radierer {
public:
    using Radierer::Radierer;
    ~Zaehlform() override { ++weg; }
};

// The board a case starts from: the shapes that may be moved and taken off.
struct Brett {
    std::vector<Geo*> Formen;
};

struct Aufbaufall {
    const char* Name;
    // Only the board's own types: every move refreshes only what changed, never all.
    bool NurBrett;
    void (*Aufbauen)(Malflaeche& m, Brett& b);
};

void brettformen(Malflaeche& m, Brett& b) {
    m.NeuesRechteck(10, 10, 380, 480);
    m.NeuerKreis(100, 100, 40);
    b.Formen.push_back(hinzu(m, NewKreis(50, 60, 12)));
    b.Formen.push_back(hinzu(m, NewRechteck(200, 200, 30, 20)));
    b.Formen.push_back(hinzu(m, NewLinieBis(20, 400, 300, 350)));
    b.Formen.push_back(hinzu(m, NewPunkt(300, 30)));
    b.Formen.push_back(ziehbar(m, NewRechteck(120, 300, 40, 40)));
    b.Formen.push_back(ziehbar(m, NewKreis(250, 100, 25)));
}

const Aufbaufall aufbaufaelle[] = {
    {"the board's own types", true, brettformen},
    {"with shapes of a learner's own", false,
     [](Malflaeche& m, Brett& b) {
         brettformen(m, b);
         b.Formen.push_back(hinzu(m, std::make_unique<Radierer>(90, 90, 30)));
         b.Formen.push_back(hinzu(m, std::make_unique<Schatten>(10, 10, 200)));
         b.Formen.push_back(ziehbar(m, std::make_unique<flaeche::Loch>(60, 60, 50, 50)));
     }},
    {"a learner's own first", false,
     [](Malflaeche& m, Brett& b) {
         b.Formen.push_back(hinzu(m, std::make_unique<Radierer>(0, 0, 5)));
         brettformen(m, b);
     }},
};

}  // namespace

// A seeded sequence of every operation on each board: after each step the view shows the matrix
// and the matrix is the full redraw; on a board of the board's own types alone, moves never ask
// for the whole view nor for a comparison.
TEST(Bewegen, JedeFolgeZeigtDasVolleNeuzeichnen) {
    for (const Aufbaufall& fall : aufbaufaelle) {
        SCOPED_TRACE(fall.Name);
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        Brett b;
        fall.Aufbauen(*m, b);
        pruefen(*m, schirm, "built");
        std::mt19937 zufall(26);
        const auto zahl = [&](int bis) {
            return std::uniform_int_distribution<int>(0, bis)(zufall);
        };
        for (int schritt = 0; schritt < 300 && !b.Formen.empty(); ++schritt) {
            const std::size_t welche =
                static_cast<std::size_t>(zahl(static_cast<int>(b.Formen.size()) - 1));
            Geo* g = b.Formen[welche];
            const int ganz = schirm.Ganz;
            const int verglichen = schirm.Nachgesehen;
            const int art = zahl(9);
            std::string was;
            if (art <= 2) {
                was = "Versetzen";
                EXPECT_TRUE(m->Versetzen(*g, zahl(420) - 10, zahl(520) - 10));
            } else if (art <= 4) {
                was = "Verschieben";
                EXPECT_TRUE(m->Verschieben(*g, zahl(40) - 20, zahl(40) - 20));
            } else if (art <= 7) {
                // Moved through its members, one or two at once, then shown.
                was = "Nachziehen";
                g->Verschieben(zahl(30) - 15, zahl(30) - 15);
                if (art == 7) b.Formen[0]->SetX(zahl(400));
                m->Nachziehen();
            } else if (art == 8) {
                was = "Entfernen";
                EXPECT_TRUE(m->Entfernen(*g));
                b.Formen.erase(b.Formen.begin() + static_cast<std::ptrdiff_t>(welche));
            } else {
                was = "Hinzu";
                b.Formen.push_back(hinzu(*m, NewKreis(zahl(400), zahl(500), zahl(20))));
            }
            const std::string wo = "step " + std::to_string(schritt) + " " + was;
            // Hinzu draws into the picture as it is, over what a learner's shape did there.
            if (was == "Hinzu" && !fall.NurBrett)
                EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix()) << wo << ": the view is stale";
            else
                pruefen(*m, schirm, wo);
            if (fall.NurBrett && was != "Entfernen") {
                EXPECT_EQ(schirm.Ganz, ganz)
                    << "step " << schritt << " " << was << " refreshed all";
                EXPECT_EQ(schirm.Nachgesehen, verglichen) << "step " << schritt << " " << was;
            }
        }
        m->Leeren();
        pruefen(*m, schirm, "cleared");
        EXPECT_TRUE(m->GetMatrix() == NewMatrix());
        EXPECT_TRUE(m->Objekte().empty());
        EXPECT_TRUE(m->Klickbar().empty());
        // The cleared board takes shapes again and moves them as before.
        Kreis* k = hinzu(*m, NewKreis(5, 5, 3));
        EXPECT_TRUE(m->Versetzen(*k, 300, 300));
        pruefen(*m, schirm, "after clearing");
    }
}

// A move refreshes the cells the shape left and the cells it reaches, nothing beyond.
TEST(Bewegen, VersetzenFrischtNurAltenUndNeuenOrtAuf) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    for (int i = 0; i < 50; ++i) m->NeuesRechteck(i * 8, 250, 5, 5);
    Rechteck* r = hinzu(*m, NewRechteck(2, 2, 3, 2));
    schirm.Auftraege.clear();
    EXPECT_TRUE(m->Versetzen(*r, 5, 3));
    EXPECT_EQ(Bildtext(schirm.Gezeigt, 0, 0, 10, 7),
              "..........\n"
              "..........\n"
              "..........\n"
              ".....####.\n"
              ".....#..#.\n"
              ".....####.\n"
              "..........\n");
    const Zellbereich alt{2, 2, 5, 4};
    const Zellbereich neu{5, 3, 8, 5};
    const Zellbereich beide = Zellbereich::Umfassend(alt, neu);
    ASSERT_FALSE(schirm.Auftraege.empty());
    for (const auto& auftrag : schirm.Auftraege)
        for (const Zellbereich& b : auftrag)
            EXPECT_TRUE(b.Links >= beide.Links && b.Rechts <= beide.Rechts &&
                        b.Oben >= beide.Oben && b.Unten <= beide.Unten)
                << b.Links << " " << b.Oben << " " << b.Rechts << " " << b.Unten;
    EXPECT_EQ(schirm.Ganz, 0);
    pruefen(*m, schirm, "moved");
}

// Only shapes on this surface move or go: another surface's, one never added, the surface's own
// (which are never handed out but as const) and one already taken off are refused.
TEST(Bewegen, NurFormenDerFlaecheBewegenSich) {
    const auto m = NewMalflaeche();
    const auto andere = NewMalflaeche();
    Kreis* dort = hinzu(*andere, NewKreis(10, 10, 5));
    const Punkt nirgends(3, 3);
    m->NeuerKreis(100, 100, 10);
    const Geo* eigen = m->Objekte().front();
    const Matrix vorher = m->GetMatrix();
    EXPECT_FALSE(m->Versetzen(*dort, 50, 50));
    EXPECT_FALSE(m->Verschieben(nirgends, 1, 1));
    EXPECT_FALSE(m->Versetzen(*eigen, 0, 0));
    EXPECT_FALSE(m->Entfernen(*dort));
    EXPECT_EQ(dort->GetX(), 10);
    EXPECT_TRUE(m->GetMatrix() == vorher);
    EXPECT_EQ(andere->Objekte().size(), 1u);
    // The surface's own shapes go with Entfernen of the surface itself, and with Leeren.
    EXPECT_TRUE(m->Entfernen(*eigen));
    EXPECT_TRUE(m->GetMatrix() == NewMatrix());
}

// A learner's shape is moved by its own SetX, SetY and Verschieben, and freed once taken off, by
// Entfernen or Leeren; a throw from its SetX comes out of Versetzen, the picture still exact.
TEST(Bewegen, EineFormDesLernersBewegtSichUndGeht) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    m->NeuesRechteck(0, 0, 399, 499);
    weg = 0;
    Zaehlform* a = hinzu(*m, std::make_unique<Zaehlform>(10, 10, 4));
    Zaehlform* z = ziehbar(*m, std::make_unique<Zaehlform>(50, 50, 4));
    EXPECT_TRUE(m->Versetzen(*a, 100, 120));
    EXPECT_EQ(a->X, 100);
    EXPECT_EQ(a->Y, 120);
    EXPECT_TRUE(m->Verschieben(*z, -5, 7));
    EXPECT_EQ(z->X, 45);
    EXPECT_EQ(z->Y, 57);
    pruefen(*m, schirm, "moved");
    EXPECT_TRUE(m->Entfernen(*a));
    EXPECT_EQ(weg, 1);
    pruefen(*m, schirm, "one gone");
    m->Leeren();
    EXPECT_EQ(weg, 2);
    pruefen(*m, schirm, "cleared");

    class Stur : public Radierer {
    public:
        using Radierer::Radierer;
        void SetX(std::int64_t) override { throw std::runtime_error("stur"); }
    };
    Stur* s = hinzu(*m, std::make_unique<Stur>(30, 30, 3));
    EXPECT_THROW(m->Versetzen(*s, 60, 60), std::runtime_error);
    EXPECT_TRUE(m->Verschieben(*s, 1, 1));
    pruefen(*m, schirm, "after the throw");
}

namespace {

// A learner's shape whose Zeichnen calls the board back with what `rufen` does, once.
class Rufer : public Radierer {
public:
    Rufer(std::int64_t x, std::int64_t y, std::function<void(const Rufer&)> r)
        : Radierer(x, y, 3), rufen(std::move(r)) {}
    void Zeichnen(Matrix& m) const override {
        Radierer::Zeichnen(m);
        if (!gerufen) {
            gerufen = true;
            rufen(*this);
        }
    }
    mutable bool gerufen = false;

private:
    std::function<void(const Rufer&)> rufen;
};

}  // namespace

// From a shape's Zeichnen, which runs while the surface walks its lists, Versetzen, Entfernen
// and Leeren answer at once and take effect once the surface's operation is done, in order; the
// shape may take itself off. Nothing hangs, nothing freed is touched (the address sanitizer
// watches).
TEST(Bewegen, AusZeichnenErstDanach) {
    struct Fall {
        const char* Name;
        // What the shape does with the board and the other shape; what it expects answered.
        std::function<bool(Malflaeche&, const Rufer&, Geo&)> Tun;
        std::size_t Objekte;
    };
    const Fall faelle[] = {
        {"Versetzen of another",
         [](Malflaeche& m, const Rufer&, Geo& k) { return m.Versetzen(k, 300, 300); }, 2},
        {"Verschieben of itself",
         [](Malflaeche& m, const Rufer& r, Geo&) { return m.Verschieben(r, 50, 0); }, 2},
        {"Entfernen of another", [](Malflaeche& m, const Rufer&, Geo& k) { return m.Entfernen(k); },
         1},
        {"Entfernen of itself", [](Malflaeche& m, const Rufer& r, Geo&) { return m.Entfernen(r); },
         1},
        {"Leeren",
         [](Malflaeche& m, const Rufer&, Geo&) {
             m.Leeren();
             return true;
         },
         0},
        {"added, then moved and taken off",
         [](Malflaeche& m, const Rufer&, Geo&) {
             auto neu = NewKreis(20, 20, 5);
             Kreis* p = neu.get();
             m.Hinzu(std::move(neu));
             return m.Versetzen(*p, 40, 40) && m.Entfernen(*p);
         },
         2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        Kreis* k = hinzu(*m, NewKreis(200, 200, 10));
        bool antwort = false;
        Malflaeche& mal = *m;
        m->Hinzu(std::make_unique<Rufer>(100, 100,
                                         [&](const Rufer& r) { antwort = fall.Tun(mal, r, *k); }));
        EXPECT_TRUE(antwort);
        EXPECT_EQ(m->Objekte().size(), fall.Objekte);
        pruefen(*m, schirm, "after Hinzu");
        m->NeuZeichen();
        pruefen(*m, schirm, "redrawn");
    }
    // A redraw from there could never end, as NeuZeichen's.
    const auto m = NewMalflaeche();
    Malflaeche& mal = *m;
    EXPECT_THROW(m->Hinzu(std::make_unique<Rufer>(1, 1, [&](const Rufer&) { mal.Nachziehen(); })),
                 std::logic_error);
}

namespace {

// A receiver that takes its own entry off when asked `wann`.
class Abreisser : public MausInterface {
public:
    Abreisser(Malflaeche& m, int wann, bool alle, Protokoll& log)
        : mal(m), wann(wann), alle(alle), log(log) {}
    const Geo* Form = nullptr;
    enum Frage { Angeklickt, Losgelassen, Verschoben };
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        return frage(Angeklickt, "Angeklickt");
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return frage(Losgelassen, "Losgelassen");
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        return frage(Verschoben, "Verschoben");
    }

private:
    Malflaeche& mal;
    int wann;
    // Leeren instead of Entfernen.
    bool alle;
    Protokoll& log;
    bool frage(int welche, const char* name) {
        log.push_back(name);
        if (welche != wann) return true;
        if (alle)
            mal.Leeren();
        else
            EXPECT_TRUE(mal.Entfernen(*Form));
        return true;
    }
};

}  // namespace

// A receiver that takes its own entry off, or clears the board, on the click, a drag's start, a
// drag step or the release: the entry is asked nothing more, the drag ends, nothing freed is
// touched, and the board is shown without it.
TEST(Bewegen, EinEmpfaengerNimmtSeinenEintragAb) {
    struct Fall {
        const char* Name;
        int Wann;
        bool Ziehen;
        Protokoll Erwartet;
    };
    const Fall faelle[] = {
        {"click", Abreisser::Angeklickt, false, {"Angeklickt"}},
        {"drag start", Abreisser::Angeklickt, true, {"Angeklickt"}},
        {"drag step", Abreisser::Verschoben, true, {"Angeklickt", "Verschoben"}},
        {"release",
         Abreisser::Losgelassen,
         true,
         {"Angeklickt", "Verschoben", "Verschoben", "Losgelassen"}},
    };
    for (const Fall& fall : faelle)
        for (const bool alle : {false, true}) {
            SCOPED_TRACE(std::string(fall.Name) + (alle ? ", clearing the board" : ""));
            const auto m = NewMalflaeche();
            Bildschirm schirm(*m);
            m->SetzeRaster(schluessel(), &schirm);
            m->NeuerKreis(0, 0, 30);
            Protokoll log;
            auto e = std::make_unique<Abreisser>(*m, fall.Wann, alle, log);
            Abreisser* empfaenger = e.get();
            empfaenger->Form = ziehbar(*m, NewRechteck(40, 40, 20, 20), std::move(e));
            if (fall.Ziehen) {
                m->Ziehen(schluessel(), 45.5f, 45.5f);
                m->Ziehen(schluessel(), 55.5f, 55.5f);
                m->Ziehen(schluessel(), 65.5f, 65.5f);
                m->ZiehenBeendet(schluessel(), true);
                m->Tippen(schluessel(), 65.5f, 65.5f);
            } else {
                m->Tippen(schluessel(), 45.5f, 45.5f);
            }
            EXPECT_EQ(log, fall.Erwartet);
            EXPECT_TRUE(m->Klickbar().empty());
            EXPECT_EQ(m->Objekte().size(), alle ? 0u : 1u);
            EXPECT_EQ(m->Selektiert(), nullptr);
            pruefen(*m, schirm, "after the event");
            // The next drag finds nothing where the entry was.
            m->Ziehen(schluessel(), 45.5f, 45.5f);
            EXPECT_FALSE(m->Dragging());
        }
}

// An entry taken off from another thread between the events of a drag: the drag goes on with
// nothing, and ends with the release.
TEST(Bewegen, EinGezogenerEintragGehtZwischenZweiSchritten) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    Rechteck* r = ziehbar(*m, NewRechteck(40, 40, 20, 20));
    m->Ziehen(schluessel(), 45.5f, 45.5f);
    ASSERT_TRUE(m->Dragging());
    std::thread([&] { EXPECT_TRUE(m->Entfernen(*r)); }).join();
    EXPECT_EQ(m->Selektiert(), nullptr);
    m->Ziehen(schluessel(), 85.5f, 85.5f);
    m->ZiehenBeendet(schluessel(), true);
    m->Tippen(schluessel(), 85.5f, 85.5f);
    EXPECT_FALSE(m->Dragging());
    pruefen(*m, schirm, "after the drag");
}

// The worker moves shapes, another thread takes shapes off and adds new ones, the window's thread
// drags and paints, all at once (the thread sanitizer watches); in the end the view shows the
// matrix and the matrix is the full redraw.
TEST(Bewegen, FadenBewegenUndEntfernenZugleich) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    std::vector<Kreis*> kreise;
    for (int i = 0; i < 20; ++i) kreise.push_back(hinzu(*m, NewKreis(i * 15, 20, 5)));
    Radierer* eigen = hinzu(*m, std::make_unique<Radierer>(200, 200, 10));
    ziehbar(*m, NewRechteck(40, 300, 20, 20));
    std::atomic<bool> fertig{false};
    std::thread schieber([&] {
        for (int i = 0; i < 300; ++i) {
            EXPECT_TRUE(m->Verschieben(*kreise[static_cast<std::size_t>(i % 10)], 1, 1));
            if (i % 7 == 0) {
                EXPECT_TRUE(m->Versetzen(*eigen, i % 300, 100));
            }
        }
    });
    std::thread abnehmer([&] {
        for (int i = 10; i < 20; ++i) {
            EXPECT_TRUE(m->Entfernen(*kreise[static_cast<std::size_t>(i)]));
            m->NeuerPunkt(i, i);
        }
    });
    std::thread fenster([&] {
        for (int i = 0; !fertig.load(); ++i) {
            m->Ziehen(schluessel(), 45.5f + static_cast<float>(i % 50), 305.5f);
            if (i % 10 == 9) {
                m->ZiehenBeendet(schluessel(), false);
                m->Ziehen(schluessel(), 45.5f, 305.5f);
            }
            (void)m->GetBild();
        }
        m->ZiehenBeendet(schluessel(), false);
    });
    schieber.join();
    abnehmer.join();
    fertig = true;
    fenster.join();
    m->Nachziehen();
    pruefen(*m, schirm, "after the threads");
    // 20 circles and the eraser, 10 circles taken off and 10 points added.
    EXPECT_EQ(m->Objekte().size(), 21u);
}

// What a move may take over unchanged after shapes went: the surface's own shapes before the
// first learner's shape, which one of them or that learner's shape going changes. Every later
// move and drag step still gives the full redraw.
TEST(Bewegen, NachDemEntfernenStimmtJederSpaetereSchritt) {
    struct Fall {
        const char* Name;
        // Index in Objekte of what goes: 0 the surface's first own shape, 1 the learner's, 2
        // the surface's own after it.
        std::size_t Weg;
    };
    for (const Fall& fall : {Fall{"own shape before the learner's", 0}, Fall{"learner's shape", 1},
                             Fall{"own shape after the learner's", 2}}) {
        SCOPED_TRACE(fall.Name);
        const auto m = NewMalflaeche();
        Bildschirm schirm(*m);
        m->SetzeRaster(schluessel(), &schirm);
        m->NeuesRechteck(100, 100, 50, 50);
        m->Hinzu(std::make_unique<Radierer>(90, 90, 30));
        m->NeuerKreis(120, 120, 20);
        Kreis* k = hinzu(*m, NewKreis(110, 110, 15));
        Rechteck* z = ziehbar(*m, NewRechteck(95, 95, 10, 10));
        EXPECT_TRUE(m->Entfernen(*m->Objekte()[fall.Weg]));
        pruefen(*m, schirm, "taken off");
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(m->Verschieben(*k, 7, 3));
            pruefen(*m, schirm, "moved " + std::to_string(i));
        }
        m->Ziehen(schluessel(), 96.5f, 96.5f);
        m->Ziehen(schluessel(), 130.5f, 140.5f);
        pruefen(*m, schirm, "dragged");
        m->ZiehenBeendet(schluessel(), false);
        EXPECT_EQ(z->GetX(), 129);
    }
}

namespace {
// A learner's shape that moves another shape, takes a shape off and sets a text every time the
// board draws it.
class Treiber : public Radierer {
public:
    Treiber(Malflaeche& m, Geo& ziel, Text& text)
        : Radierer(300, 300, 2), mal(m), ziel(ziel), text(text) {}
    void Zeichnen(Matrix& m) const override {
        Radierer::Zeichnen(m);
        ++mal_gezeichnet;
        EXPECT_TRUE(mal.Verschieben(ziel, 1, 0));
        text.SetText(std::to_string(mal_gezeichnet));
        auto p = NewPunkt(mal_gezeichnet, 0);
        const Punkt* punkt = p.get();
        mal.Hinzu(std::move(p));
        mal.Entfernen(*punkt);
    }
    mutable int mal_gezeichnet = 0;

private:
    Malflaeche& mal;
    Geo& ziel;
    Text& text;
};
}  // namespace

// What a call from a shape's Zeichnen draws may ask the same again: the board does the second
// round's moves without drawing once more, so it ends, and the view shows the matrix.
TEST(Bewegen, WerBeimZeichnenBewegtZeichnetNichtEwig) {
    const auto m = NewMalflaeche();
    Bildschirm schirm(*m);
    m->SetzeRaster(schluessel(), &schirm);
    Kreis* k = hinzu(*m, NewKreis(10, 10, 5));
    Text* t = hinzu(*m, NewText(10, 100, "0"));
    auto treiber = std::make_unique<Treiber>(*m, *k, *t);
    Treiber* tr = treiber.get();
    m->Hinzu(std::move(treiber));
    // Drawn by Hinzu and by the redraws of the first round's calls, and no more.
    EXPECT_GE(tr->mal_gezeichnet, 2);
    EXPECT_LE(tr->mal_gezeichnet, 4);
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    EXPECT_TRUE(m->Versetzen(*k, 50, 50));
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    m->NeuZeichen();
    EXPECT_TRUE(schirm.Gezeigt == m->GetMatrix());
    EXPECT_EQ(m->Objekte().size(), 3u);
}
