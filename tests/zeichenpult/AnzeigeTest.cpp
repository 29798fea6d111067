/*
 * Checks how a screen metric, display bounds and X resources become the text of a scale setting,
 * and when no setting is written. The conversions are pure and run through tables whose rows name
 * themselves in a failure message. The remaining tests call the layer that asks the system, and
 * steer it through environment variables. Those belong to the whole process, so a guard object
 * restores them when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <zeichenpult/Anzeige.h>

using zeichenpult::Anzeige;

namespace {

// One row of the quotient table; an empty Text means that no setting may result.
struct Quotientenfall {
    const char* Beschreibung;
    std::int64_t Metrik;
    Anzeige::Grenzen Grenzen;
    std::optional<std::string> Text;
};

constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();

// The quotient is metric / (bottom - top) in float, written with six decimals, and only a text
// above zero counts. So 4 / 10000000 would read 0.000000 and gives nothing, while 6 / 10000000
// rounds up to 0.000001. 16777217 is 2^24 + 1, which a float cannot hold, hence 16777216. With the
// extreme bounds the height exceeds 64 bits and must not wrap round.
TEST(AnzeigeTest, SkalierungsTextFuerMetrikUndAnzeigehoehe) {
    const Quotientenfall faelle[] = {
        {"unscaled display", 2160, {0, 0, 3840, 2160}, "1.000000"},
        {"150 percent", 1440, {0, 0, 3840, 2160}, "0.666667"},
        {"125 percent", 1728, {0, 0, 3840, 2160}, "0.800000"},
        {"200 percent", 1080, {0, 0, 3840, 2160}, "0.500000"},
        {"height is bottom minus top", 1080, {1920, 100, 3840, 1180}, "1.000000"},
        {"divided in single precision", 500, {0, 0, 0, 1001}, "0.499501"},
        {"metric converted to float first", 16777217, {0, 0, 1, 1}, "16777216.000000"},
        {"metric 0", 0, {0, 0, 3840, 2160}, std::nullopt},
        {"height 0", 2160, {0, 500, 3840, 500}, std::nullopt},
        {"metric and height 0", 0, {0, 0, 0, 0}, std::nullopt},
        {"negative metric", -2160, {0, 0, 3840, 2160}, std::nullopt},
        {"negative height", 2160, {0, 2160, 3840, 0}, std::nullopt},
        {"positive but written as zero", 4, {0, 0, 0, 10000000}, std::nullopt},
        {"smallest quotient still written above zero", 6, {0, 0, 0, 10000000}, "0.000001"},
        {"extreme bounds do not overflow", 1, {0, kleinste, 0, groesste}, std::nullopt},
        {"largest metric on height 1", groesste, {0, 0, 0, 1}, "9223372036854775808.000000"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        EXPECT_EQ(Anzeige::SkalierungsText(fall.Metrik, fall.Grenzen), fall.Text);
    }
}

// The whole value must be a number, with blanks allowed around it but not inside; fractions are
// rounded, 192.5 to 193. Zero and negative numbers are still read here, and XftDpi is what turns
// them into 96. 99999999999 does not fit an int and counts as unreadable.
TEST(AnzeigeTest, DpiWertWieVomToolkitGelesen) {
    const struct {
        const char* Wert;
        std::optional<int> Dpi;
    } faelle[] = {
        {"192", 192},      {" 144\t", 144},   {"+120", 120},    {"0", 0},
        {"-96", -96},      {"192.4", 192},    {"192.5", 193},   {"144.6", 145},
        {"1e2", 100},      {"", std::nullopt}, {"abc", std::nullopt},
        {"192dpi", std::nullopt},             {"1 92", std::nullopt},
        {"0x60", std::nullopt},               {"inf", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string("value \"") + fall.Wert + "\"");
        EXPECT_EQ(Anzeige::LeseDpi(fall.Wert), fall.Dpi);
    }
}

// Only a line starting with exactly "Xft.dpi:" and a tab counts, and 96 stands in when none gives
// a positive value. An unreadable later line leaves the earlier 192 in force, but a later 0 is
// readable, replaces it and so leads to 96.
TEST(AnzeigeTest, XftDpiAusDenRessourcenDesBildschirms) {
    const struct {
        const char* Beschreibung;
        std::string Ressourcen;
        int Dpi;
    } faelle[] = {
        {"as xrdb writes it", "Xcursor.size:\t24\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
        {"without a final line end", "Xft.dpi:\t144", 144},
        {"no resources", "", 96},
        {"no Xft.dpi", "Xft.antialias:\t1\n", 96},
        {"wildcards are not read", "*dpi:\t192\nXft*dpi:\t192\n", 96},
        {"a blank instead of the tab", "Xft.dpi: 192\n", 96},
        {"other resources with the same start", "Xft.dpix:\t192\n", 96},
        {"the last readable line counts", "Xft.dpi:\t192\nXft.dpi:\t120\n", 120},
        {"an unreadable later line is skipped", "Xft.dpi:\t192\nXft.dpi:\tviel\n", 192},
        {"a later zero counts as unset", "Xft.dpi:\t192\nXft.dpi:\t0\n", 96},
        {"negative", "Xft.dpi:\t-192\n", 96},
        {"fraction", "Xft.dpi:\t143.6\n", 144},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        EXPECT_EQ(Anzeige::XftDpi(fall.Ressourcen), fall.Dpi);
    }
}

// The result is height * 96 / dpi: 1024 * 96 / 144 = 682.67 becomes 683. The last row needs 64
// bits, since the largest int times 96 overflows an int.
TEST(AnzeigeTest, UnskalierteHoeheRundetZurNaechstenGanzzahl) {
    const struct {
        int Hoehe;
        int Dpi;
        std::int64_t Erwartet;
    } faelle[] = {
        {1024, 96, 1024},  {1024, 192, 512},  {2160, 144, 1440}, {2160, 120, 1728},
        {1024, 144, 683},   // 682.67
        {1023, 192, 512},   // 511.5, a half rounds up
        {1025, 192, 513},   // 512.5
        {1, 193, 0},        // 0.497
        {1024, 0, 1024},    {1024, -5, 1024},  // no usable dpi counts as 96
        {std::numeric_limits<int>::max(), 1, std::int64_t{std::numeric_limits<int>::max()} * 96},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Hoehe) + " at " + std::to_string(fall.Dpi) + " dpi");
        EXPECT_EQ(Anzeige::UnskalierteHoehe(fall.Hoehe, fall.Dpi), fall.Erwartet);
    }
}

// Keeps a variable's value across a test and puts it back afterwards.
class Umgebung {
public:
    explicit Umgebung(const char* name) : name(name) {
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        // The name is kept only as a pointer and must outlive the object.
        if (const char* wert = std::getenv(name)) vorher = wert;
    }
    ~Umgebung() {
        // An unset variable is removed again rather than set to an empty text, which would be a
        // different state.
        if (vorher)
            setenv(name, vorher->c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    const char* name;
    std::optional<std::string> vorher;
};

std::optional<std::string> skalierung() {
    const char* wert = std::getenv(Anzeige::Einstellung);
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

TEST(AnzeigeTest, OhneXServerBleibtDieEinstellungUnveraendert) {
    Umgebung display("DISPLAY");
    Umgebung einstellung(Anzeige::Einstellung);
    // No variable at all, an empty one, and one naming a server that does not exist.
    const char* anzeigen[] = {nullptr, "", ":4711"};
    for (const char* anzeige : anzeigen) {
        SCOPED_TRACE(anzeige == nullptr ? "DISPLAY unset" : anzeige);
        if (anzeige == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", anzeige, 1);

        // With no display to ask, the metric is 0 and there are no bounds, so no quotient can be
        // formed.
        EXPECT_EQ(zeichenpult::GetSystemMetrics(1), 0);
        EXPECT_EQ(Anzeige::ErsteAnzeige(), std::nullopt);

        // Cleared in each round, since the previous one leaves "1.5" behind.
        unsetenv(Anzeige::Einstellung);
        Anzeige::SetzeSkalierung();
        EXPECT_EQ(skalierung(), std::nullopt);

        // A value the user set beforehand stays.
        setenv(Anzeige::Einstellung, "1.5", 1);
        Anzeige::SetzeSkalierung();
        EXPECT_EQ(skalierung(), "1.5");
    }
}

TEST(AnzeigeTest, NurMetrikEinsIstBekannt) {
    // Whatever display is at hand: other indices have no meaning here.
    EXPECT_EQ(zeichenpult::GetSystemMetrics(0), 0);
    EXPECT_EQ(zeichenpult::GetSystemMetrics(2), 0);
    EXPECT_EQ(zeichenpult::GetSystemMetrics(-1), 0);
}

}  // namespace
