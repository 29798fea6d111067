// What the surface does when a receiver or a key listener throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Testzugang.h"
#include "flaeche/Kundencode.h"
#include "flaeche/Malflaeche.h"
#include "modell/Rechteck.h"

using namespace zeichenpult::intern;

namespace {

// Throws from the one operation named in wirft and records every call.
class Werfer : public MausInterface {
public:
    Werfer(std::vector<std::string>& log, std::string wirft) : log(log), wirft(std::move(wirft)) {}

    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        return antworten("Angeklickt");
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return antworten("Losgelassen");
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        return antworten("Verschoben");
    }

private:
    std::vector<std::string>& log;
    std::string wirft;

    bool antworten(const std::string& was) {
        log.push_back(was);
        if (was == wirft) throw std::runtime_error(was + " kaputt");
        return true;
    }
};

class Hoerer : public TastaturInterface {
public:
    Hoerer(std::vector<std::string>& log, bool wirft) : log(log), wirft(wirft) {}
    void TasteGedrueckt(const std::string& name) override {
        log.push_back("Taste " + name);
        if (wirft) throw 7;
    }

private:
    std::vector<std::string>& log;
    bool wirft;
};

std::vector<std::string> gemeldet;

void merken(const std::string& herkunft, std::exception_ptr ausnahme) {
    try {
        std::rethrow_exception(ausnahme);
    } catch (const std::exception& e) {
        gemeldet.push_back(herkunft + ": " + e.what());
    } catch (...) {
        gemeldet.push_back(herkunft);
    }
}

// The handler for one test, and none afterwards.
struct MitBehandlung {
    MitBehandlung() {
        gemeldet.clear();
        Kundencode::SetzeBehandlung(&merken);
    }
    ~MitBehandlung() { Kundencode::SetzeBehandlung(nullptr); }
};

struct Brett {
    std::vector<std::string> log;
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    Verschiebbar& kasten;

    explicit Brett(const std::string& wirft)
        : kasten(mal->NeuesVerschiebbares(NewVerschiebbar(NewRechteck(40, 40, 20, 20), "Kasten",
                                                          std::make_unique<Werfer>(log, wirft)))) {}

    std::int64_t X() const { return kasten.Objekt->GetX(); }
};

}  // namespace

// Without a handler the exception reaches whoever called the surface, as from any function.
TEST(Kundencode, OhneBehandlungGehtDieAusnahmeWeiter) {
    Brett b("Angeklickt");
    EXPECT_THROW(b.mal->Tippen(schluessel(), 50, 50), std::runtime_error);
    EXPECT_THROW(b.mal->Ziehen(schluessel(), 50, 50), std::runtime_error);
    EXPECT_FALSE(b.mal->Dragging());
}

// With one, it gets the exception and where it came from, and the surface stops the step as if
// the receiver had not agreed: nothing moves and no further question is asked.
TEST(Kundencode, BehandlungBekommtDieAusnahmeUndNichtsBewegtSich) {
    const MitBehandlung behandlung;
    {
        Brett b("Angeklickt");
        b.mal->Tippen(schluessel(), 50, 50);
        b.mal->Ziehen(schluessel(), 50, 50);
        b.mal->Ziehen(schluessel(), 60, 50);
        EXPECT_FALSE(b.mal->Dragging());
        EXPECT_EQ(b.X(), 40);
        EXPECT_EQ(b.log, (std::vector<std::string>{"Angeklickt", "Angeklickt", "Angeklickt"}));
    }
    {
        Brett b("Verschoben");
        b.mal->Ziehen(schluessel(), 50, 50);
        b.mal->Ziehen(schluessel(), 60, 50);
        EXPECT_EQ(b.X(), 40);
    }
    {
        Brett b("Losgelassen");
        b.mal->Ziehen(schluessel(), 50, 50);
        b.mal->Ziehen(schluessel(), 70, 50);
        EXPECT_EQ(b.X(), 60);
        // The release threw: the shape stays where the last move put it.
        b.mal->ZiehenBeendet(schluessel(), false);
        EXPECT_EQ(b.X(), 60);
        EXPECT_FALSE(b.mal->Dragging());
    }
    const std::string von = "des Empfängers von \"Kasten\"";
    EXPECT_EQ(gemeldet, (std::vector<std::string>{
                            "aus MitMausAngeklickt " + von + ": Angeklickt kaputt",
                            "aus MitMausAngeklickt " + von + ": Angeklickt kaputt",
                            "aus MitMausAngeklickt " + von + ": Angeklickt kaputt",
                            "aus MitMausVerschoben " + von + ": Verschoben kaputt",
                            "aus MitMausLosgelassen " + von + ": Losgelassen kaputt",
                        }));
}

// A listener that throws: the key goes no further.
TEST(Kundencode, TastenhoererDerWirftBeendetDieTaste) {
    std::vector<std::string> log;
    auto mal = NewMalflaeche();
    mal->NeuerTastenhoerer(std::make_unique<Hoerer>(log, true));
    mal->NeuerTastenhoerer(std::make_unique<Hoerer>(log, false));
    EXPECT_THROW(mal->taste(schluessel(), "A"), int);
    const MitBehandlung behandlung;
    mal->taste(schluessel(), "B");
    EXPECT_EQ(log, (std::vector<std::string>{"Taste A", "Taste B"}));
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"aus TasteGedrueckt eines Tastenhörers"}));
}
