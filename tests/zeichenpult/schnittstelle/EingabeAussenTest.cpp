// Pointer, clicks, held keys and frames as a program of one's own reaches them, through the
// public headers over the C interface, and from C11: what it hands over is the board's and goes
// with the board, also where nothing runs without a window.

#include <gtest/gtest.h>
#include <zeichenpult/Alles.h>

#include <memory>
#include <string>

extern "C" int zp_aussen_c_eingabe(void);

namespace {

class Hoerer : public zeichenpult::TastaturInterface {
public:
    explicit Hoerer(std::shared_ptr<int> zaehler) : zaehler(std::move(zaehler)) {}
    void TasteGedrueckt(const std::string&) override {}

private:
    std::shared_ptr<int> zaehler;
};

}  // namespace

TEST(EingabeAussen, AusC) { EXPECT_EQ(zp_aussen_c_eingabe(), 0); }

// Without a window the pointer is nowhere and no key is held; the functions handed over stay
// until the board goes, and then go, each once.
TEST(EingabeAussen, OhneFensterUndWasDasBrettBehaelt) {
    auto geteilt = std::make_shared<int>(0);
    {
        auto pult = zeichenpult::NewZeichenpultOhneFenster();
        const zeichenpult::Mausstand m = pult->GetMaus();
        EXPECT_FALSE(m.AufBrett || m.Links || m.Rechts || m.Mitte);
        EXPECT_FALSE(pult->IstGedrueckt(zeichenpult::Taste::Links));
        pult->BeiKlick([geteilt](std::int64_t, std::int64_t, zeichenpult::Maustaste) {});
        pult->BeiKlick(nullptr);
        pult->JedesBild([geteilt](double) { ++*geteilt; });
        pult->JedesBild(nullptr);
        pult->NeuerTastenhoerer(std::make_unique<Hoerer>(geteilt));
        EXPECT_EQ(geteilt.use_count(), 4);
        EXPECT_EQ(pult->Mal->Tasteninteressiert().size(), 1u);
    }
    EXPECT_EQ(geteilt.use_count(), 1);
    EXPECT_EQ(*geteilt, 0) << "no frame runs without a window";
}
