/*
 * Checks how the toolkit's scale setting is worked out, decided on and checked again once the
 * toolkit runs. A measurement holds a metric, the display's bounds and the factor the toolkit
 * would take by itself; it comes from an X11 screen's dpi or from a Wayland output, and the
 * setting's text is derived from it. Most tests are tables of rows passed to static functions,
 * with the environment handed in as a function, so the machine's own variables have no part in
 * them. The tests of SetzeSkalierung and of the missing display read the real process environment
 * instead, and therefore change it through guards that restore it at the end of their scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Anzeige.h"

using zeichenpult::intern::Anzeige;

namespace {

// One row of the quotient test: Metrik divided by the height of Grenzen, written with six
// decimals. An empty Text means that no usable setting can be written for the row.
struct Quotientenfall {
    const char* Beschreibung;
    std::int64_t Metrik;
    Anzeige::Grenzen Grenzen;
    std::optional<std::string> Text;
};

// With kleinste as top and groesste as bottom, the height would be 2^64 - 1, which a signed 64-bit
// subtraction cannot hold. The row with extreme bounds needs both ends of the range.
constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();

TEST(AnzeigeTest, SkalierungsTextFuerMetrikUndAnzeigehoehe) {
    // The text is checked, not the number, because precision and formatting are part of the
    // result. 500 / 1001 is 0.4995004995, which double precision would write as 0.499500; the
    // single-precision quotient lies slightly higher and gives 0.499501. 16777217 is 2^24 + 1,
    // which a float cannot hold, so it becomes 16777216 before the division. At the lower end 4 /
    // 10000000 would be written 0.000000 and is refused, while 6 / 10000000 rounds up to 0.000001.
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
        // Puts the row's description into a failure's message. The expectations do not stop the
        // loop, so one run reports all the rows that fail.
        SCOPED_TRACE(fall.Beschreibung);
        EXPECT_EQ(Anzeige::SkalierungsText(fall.Metrik, fall.Grenzen), fall.Text);
    }
}

TEST(AnzeigeTest, DpiWertWieVomToolkitGelesen) {
    // The whole value has to be one decimal number, with blanks allowed around it but not inside.
    // Fractions round to the nearest integer, a half upwards: 192.4 gives 192 and 192.5 gives 193.
    // Zero and negative numbers are returned as read, since judging them is left to the caller; no
    // value at all means the text is no number or does not fit an int, as with 99999999999.
    const struct {
        const char* Wert;
        std::optional<int> Dpi;
    } faelle[] = {
        {"192", 192},           {" 144\t", 144},
        {"+120", 120},          {"0", 0},
        {"-96", -96},           {"192.4", 192},
        {"192.5", 193},         {"144.6", 145},
        {"1e2", 100},           {"", std::nullopt},
        {"abc", std::nullopt},  {"192dpi", std::nullopt},
        {"1 92", std::nullopt}, {"0x60", std::nullopt},
        {"inf", std::nullopt},  {"99999999999", std::nullopt},
    };
    for (const auto& fall : faelle) {
        // The quotes make blanks, tabs and the empty value visible in the message.
        SCOPED_TRACE(std::string("value \"") + fall.Wert + "\"");
        EXPECT_EQ(Anzeige::LeseDpi(fall.Wert), fall.Dpi);
    }
}

TEST(AnzeigeTest, XftDpiAusDenRessourcenDesBildschirms) {
    // A line counts when it starts with exactly "Xft.dpi:" and a tab. The last one that can be
    // read wins, and its value is judged only after that: in "192, then 0" the zero replaces the
    // 192 and then falls back to 96, whereas in "192, then viel" the second line is skipped and
    // 192 stays.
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

// An environment made of the given variables only.
Anzeige::Umgebung umgebungAus(std::map<std::string, std::string> variablen) {
    // The map is moved into the returned function, which owns it, so the result may outlive the
    // argument. A name not in the map gives no value, which is different from a variable set to
    // the empty string; several rows below depend on that difference.
    return [variablen = std::move(variablen)](const char* name) -> std::optional<std::string> {
        const auto stelle = variablen.find(name);
        if (stelle == variablen.end()) return std::nullopt;
        return stelle->second;
    };
}

using Faktor = Anzeige::Faktor;

TEST(AnzeigeTest, UnskalierteHoeheRundetZurNaechstenGanzzahl) {
    // The height is divided by the factor and rounded. A Faktor is written as a number and its
    // divisor, so {144, 96} is 1.5 and 1024 * 96 / 144 = 682.67 gives 683. A factor that is zero
    // or negative gives the height 0. The last two rows cover large values: 2^31 - 1 times 96
    // needs 64 bits, and doubling the largest 64-bit height stays at that maximum instead of
    // wrapping round.
    const struct {
        std::int64_t Hoehe;
        Faktor Skala;
        std::int64_t Erwartet;
    } faelle[] = {
        {1024, {96, 96}, 1024},
        {1024, {192, 96}, 512},
        {2160, {144, 96}, 1440},
        {2160, {120, 96}, 1728},
        {1024, {144, 96}, 683},  // 682.67
        {1023, {192, 96}, 512},  // 511.5, a half rounds up
        {1025, {192, 96}, 513},  // 512.5
        {1, {193, 96}, 0},       // 0.497
        {2160, {2, 1}, 1080},
        {1080, {0.5, 1}, 2160},
        {1000, {1.3, 1}, 769},
        {1024, {0, 1}, 0},
        {1024, {-2, 1}, 0},  // no usable factor
        {std::numeric_limits<int>::max(),
         {1, 96},
         std::int64_t{std::numeric_limits<int>::max()} * 96},
        {std::numeric_limits<std::int64_t>::max(),
         {1, 2},
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Hoehe) + " at " + std::to_string(fall.Skala.Wert()));
        EXPECT_EQ(Anzeige::UnskalierteHoehe(fall.Hoehe, fall.Skala), fall.Erwartet);
    }
    // The dpi form: the scale dpi / 96, a dpi not above zero counting as 96.
    EXPECT_EQ(Anzeige::UnskalierteHoehe(1024, 192), 512);
    // 1024 * 96 / 144 = 682.67, the same result as with the factor {144, 96} in the table.
    EXPECT_EQ(Anzeige::UnskalierteHoehe(1024, 144), 683);
    // Unlike a Faktor of 0, which gives the height 0, a dpi of 0 leaves the height as it is.
    EXPECT_EQ(Anzeige::UnskalierteHoehe(1024, 0), 1024);
    EXPECT_EQ(Anzeige::UnskalierteHoehe(1024, -5), 1024);
}

// The toolkit's own scale for its first screen, as Qt 6.4 computes it.
TEST(AnzeigeTest, ToolkitFaktorWieQtIhnBerechnet) {
    // Without variables the factor is dpi / 96, but at least 1. QT_FONT_DPI takes the place of the
    // dpi and may be written in C notation: 0xc0 is 192, and 0220 is 2 * 64 + 2 * 8 = 144. A
    // screen factor replaces the dpi's scale and is not multiplied with it, so 1.5 at 192 dpi
    // stays 1.5, and it may go below 1. For the rounding rows 144 / 96 = 1.5 is the half on which
    // the policies differ: Round gives 2, Floor and RoundPreferFloor give 1; 168 / 96 = 1.75 is
    // rounded up by RoundPreferFloor too.
    const struct {
        const char* Beschreibung;
        double Dpi;
        // The whole environment the row sees; a name missing here counts as unset, whatever the
        // machine running the test has set.
        std::map<std::string, std::string> Variablen;
        Faktor Erwartet;
    } faelle[] = {
        {"96 dpi", 96, {}, {1, 1}},
        {"144 dpi", 144, {}, {144, 96}},
        {"192 dpi", 192, {}, {192, 96}},
        {"never below 1: 72 dpi", 72, {}, {1, 1}},
        {"never below 1: 1 dpi", 1, {}, {1, 1}},
        {"QT_FONT_DPI replaces the screen's dpi", 96, {{"QT_FONT_DPI", "144"}}, {144, 96}},
        {"QT_FONT_DPI below 96", 192, {{"QT_FONT_DPI", "72"}}, {1, 1}},
        {"QT_FONT_DPI in hexadecimal", 96, {{"QT_FONT_DPI", " 0xc0 "}}, {192, 96}},
        {"QT_FONT_DPI in octal", 96, {{"QT_FONT_DPI", "0220"}}, {144, 96}},
        {"QT_FONT_DPI unreadable", 144, {{"QT_FONT_DPI", "viel"}}, {144, 96}},
        {"QT_FONT_DPI 0 counts as unset", 144, {{"QT_FONT_DPI", "0"}}, {144, 96}},
        {"QT_FONT_DPI too long for the toolkit", 96, {{"QT_FONT_DPI", "00000000000144"}}, {1, 1}},
        {"screen factor by order", 192, {{"QT_SCREEN_SCALE_FACTORS", "1.5;3"}}, {1.5, 1}},
        {"screen factor by name",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "DP-1=3;screen=1.25"}},
         {1.25, 1}},
        {"screen factor for another screen",
         144,
         {{"QT_SCREEN_SCALE_FACTORS", "DP-1=3"}},
         {144, 96}},
        {"invalid entries are dropped before counting",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "0;abc;-2;2.5"}},
         {2.5, 1}},
        {"screen factor below 1 stays", 192, {{"QT_SCREEN_SCALE_FACTORS", " +5e-1 "}}, {0.5, 1}},
        {"factors of 1 only are not consulted", 192, {{"QT_SCREEN_SCALE_FACTORS", "1"}}, {192, 96}},
        {"high-dpi scaling off", 192, {{"QT_ENABLE_HIGHDPI_SCALING", "0"}}, {1, 1}},
        {"high-dpi scaling unreadable stays on",
         192,
         {{"QT_ENABLE_HIGHDPI_SCALING", "nein"}},
         {192, 96}},
        {"screen factor with scaling off",
         192,
         {{"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCREEN_SCALE_FACTORS", "2"}},
         {2, 1}},
        {"rounding Round", 144, {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Round"}}, {2, 1}},
        {"rounding Floor", 144, {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Floor"}}, {1, 1}},
        {"rounding Ceil", 120, {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Ceil"}}, {2, 1}},
        {"rounding RoundPreferFloor down",
         144,
         {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "RoundPreferFloor"}},
         {1, 1}},
        {"rounding RoundPreferFloor up",
         168,
         {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "RoundPreferFloor"}},
         {2, 1}},
        {"rounding PassThrough",
         144,
         {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough"}},
         {144, 96}},
        {"unknown rounding is ignored",
         144,
         {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "round"}},
         {144, 96}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        // "screen" is the name under which entries of QT_SCREEN_SCALE_FACTORS can address this
        // screen. No further screens are passed, so it is the only one there.
        EXPECT_EQ(Anzeige::ToolkitFaktor(fall.Dpi, "screen", umgebungAus(fall.Variablen)),
                  fall.Erwartet);
    }
}

// A list of screen factors counts only for the screens there are: the toolkit consults it once
// it gives an existing screen a factor other than 1, and then every screen it names.
TEST(AnzeigeTest, BildschirmfaktorenZaehlenNurFuerVorhandeneBildschirme) {
    // An entry without a name belongs to the screen at its position, and named entries take up a
    // position too. In "DP-2=1;2" the 2 is therefore at the second position and goes to DP-2; the
    // first screen has no entry and keeps the dpi's scale. If named entries were not counted, the
    // first screen would get 2. In "1;1;3" the third entry has no screen, the other two are 1, and
    // so the list is ignored.
    const struct {
        const char* Beschreibung;
        const char* Liste;
        // The names of the screens after the first one, in their order. The first is always called
        // "screen" here, so the row that lists "screen" again has two screens sharing a name, and
        // the 2 meant for the second one reaches the first as well.
        std::vector<std::string> Weitere;
        Faktor Erwartet;
    } faelle[] = {
        {"1;2 on one screen: the dpi's scale", "1;2", {}, {192, 96}},
        {"1.0;2 on one screen", "1.0;2", {}, {192, 96}},
        {"by name, the other screen missing", "screen=1;other=2", {}, {192, 96}},
        {"1;2 on two screens: the first keeps 1", "1;2", {"DP-2"}, {1, 1}},
        {"by name, the other screen there", "screen=1;DP-2=2", {"DP-2"}, {1, 1}},
        {"by name, in any order", "DP-2=2;screen=1.5", {"DP-2"}, {1.5, 1}},
        {"only the other screen named: the dpi's scale", "DP-2=2", {"DP-2"}, {192, 96}},
        {"a third factor for no screen", "1;1;3", {"DP-2"}, {192, 96}},
        {"named entries count in the order", "DP-2=1;2", {"DP-2"}, {192, 96}},
        {"named entries count in the order, second screen", "screen=1.5;1", {"DP-2"}, {1.5, 1}},
        {"the later entry for the same screen wins", "screen=2;screen=3", {}, {3, 1}},
        {"a name shared with another screen", "1;2", {"screen"}, {2, 1}},
        {"infinity in any case is a factor",
         "Inf",
         {},
         {std::numeric_limits<double>::infinity(), 1}},
        {"infinity by name", "screen=inF", {}, {std::numeric_limits<double>::infinity(), 1}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        // The dpi is 192 for all rows so that the results can be told apart: {192, 96} shows that
        // the list was not applied to the screen, {1, 1} that it was applied and gave 1. At 96 dpi
        // both would be 1.
        EXPECT_EQ(Anzeige::ToolkitFaktor(192, "screen",
                                         umgebungAus({{"QT_SCREEN_SCALE_FACTORS", fall.Liste}}),
                                         fall.Weitere),
                  fall.Erwartet);
    }
}

TEST(AnzeigeTest, PlattformfolgeWieQtSieWaehlt) {
    // A WAYLAND_DISPLAY that is set puts wayland before xcb, even if it is empty or the session
    // type says x11; the session type wayland does the same without it. DISPLAY does not change
    // the order, so xcb is listed even when no X server can be reached, and that shows up only on
    // connecting. A QT_QPA_PLATFORM that is not empty replaces the choice: it is split at
    // semicolons, empty parts are dropped and arguments such as ":nograb" are kept.
    const struct {
        std::map<std::string, std::string> Variablen;
        std::vector<std::string> Folge;
    } faelle[] = {
        {{}, {"xcb"}},
        {{{"DISPLAY", ":0"}}, {"xcb"}},
        {{{"DISPLAY", ""}}, {"xcb"}},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"wayland", "xcb"}},
        {{{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "w"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":0"}}, {"xcb"}},
        {{{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}}, {"offscreen"}},
        {{{"QT_QPA_PLATFORM", "wayland;;xcb:nograb"}}, {"wayland", "xcb:nograb"}},
        {{{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "w"}}, {"wayland", "xcb"}},
    };
    for (const auto& fall : faelle) {
        std::string beschreibung;
        // The rows have no description, so the message is built from their variables; it is empty
        // for the row that sets none.
        for (const auto& [name, wert] : fall.Variablen) beschreibung += name + "=" + wert + " ";
        SCOPED_TRACE(beschreibung);
        EXPECT_EQ(Anzeige::Plattformfolge(umgebungAus(fall.Variablen)), fall.Folge);
    }
}

// Builds an output from its mode in device pixels, its integer scale and, if given, its logical
// size. Leaving out the logical size stands for a compositor without xdg-output, where the size
// has to come from mode and scale. Position, transformation and physical size keep their defaults,
// and tests that need others set them afterwards.
Anzeige::WaylandAusgabe ausgabe(std::int32_t breite, std::int32_t hoehe, std::int32_t skala,
                                std::optional<std::int32_t> logischeBreite = std::nullopt,
                                std::optional<std::int32_t> logischeHoehe = std::nullopt) {
    Anzeige::WaylandAusgabe a;
    a.Breite = breite;
    a.Hoehe = hoehe;
    a.Skala = skala;
    a.LogischeBreite = logischeBreite;
    a.LogischeHoehe = logischeHoehe;
    // The rows that address the output by name in QT_SCREEN_SCALE_FACTORS use this name, so the
    // two must stay the same.
    a.Name = "HEADLESS-1";
    return a;
}

// On Wayland the setting must cancel the output's scale, not any X11 value.
TEST(AnzeigeTest, WaylandMessungAusDerErstenAusgabe) {
    // The mode stays 1920 x 1080 while the logical size is already turned. The measured bounds
    // must be turned as well, to 1080 x 1920, or metric and height would belong to different
    // sides.
    Anzeige::WaylandAusgabe gedreht = ausgabe(1920, 1080, 1, 1080, 1920);
    gedreht.Transformation = 1;  // a quarter turn
    // The position is added to the bounds as it is, while the size is counted in device pixels:
    // 1920 + 3840 = 5760 on the right and 100 + 2160 = 2260 at the bottom. The height stays 2160,
    // so the quotient is that of an output at the origin.
    Anzeige::WaylandAusgabe versetzt = ausgabe(3840, 2160, 2, 1920, 1080);
    versetzt.X = 1920;
    versetzt.Y = 100;
    Anzeige::WaylandAusgabe physisch = ausgabe(1920, 1080, 1);
    // 254 mm are 10 inches, and 1920 pixels on them make 192 dpi, a factor of 2. It takes effect
    // in the row that sets QT_WAYLAND_FORCE_DPI to "physical".
    physisch.BreiteMm = 254;  // 192 dpi
    const struct {
        const char* Beschreibung;
        Anzeige::WaylandAusgabe Ausgabe;
        std::map<std::string, std::string> Variablen;
        // The logical height divided by the factor the toolkit adds itself. With QT_FONT_DPI=192
        // that is 1080 / 2 = 540, and 540 / 1080 gives the setting 0.500000. With a forced dpi of
        // 144 at scale 2 it is 1080 / 1.5 = 720, out of 2160 device rows.
        std::int64_t Metrik;
        Anzeige::Grenzen Bereich;
        std::optional<std::string> Text;
    } faelle[] = {
        {"scale 1", ausgabe(1920, 1080, 1, 1920, 1080), {}, 1080, {0, 0, 1920, 1080}, "1.000000"},
        {"scale 2", ausgabe(3840, 2160, 2, 1920, 1080), {}, 1080, {0, 0, 3840, 2160}, "0.500000"},
        {"scale 3", ausgabe(3840, 2160, 3, 1280, 720), {}, 720, {0, 0, 3840, 2160}, "0.333333"},
        {"without xdg-output", ausgabe(3840, 2160, 2), {}, 1080, {0, 0, 3840, 2160}, "0.500000"},
        // The compositor shows the toolkit's buffer of scale 2 at 1.5.
        {"fractional 150 percent",
         ausgabe(3840, 2160, 2, 2560, 1440),
         {},
         1440,
         {0, 0, 3840, 2160},
         "0.666667"},
        {"turned output", gedreht, {}, 1920, {0, 0, 1080, 1920}, "1.000000"},
        {"position of the output", versetzt, {}, 1080, {1920, 100, 5760, 2260}, "0.500000"},
        {"QT_FONT_DPI",
         ausgabe(1920, 1080, 1, 1920, 1080),
         {{"QT_FONT_DPI", "192"}},
         540,
         {0, 0, 1920, 1080},
         "0.500000"},
        // 0.333333 would make the window 274.4997 units high, one row short at scale 2.
        {"QT_WAYLAND_FORCE_DPI",
         ausgabe(3840, 2160, 2, 1920, 1080),
         {{"QT_WAYLAND_FORCE_DPI", "144"}},
         720,
         {0, 0, 3840, 2160},
         "0.333334"},
        {"QT_WAYLAND_FORCE_DPI physical",
         physisch,
         {{"QT_WAYLAND_FORCE_DPI", "physical"}},
         540,
         {0, 0, 1920, 1080},
         "0.500000"},
        {"screen factor by the output's name",
         ausgabe(1920, 1080, 1, 1920, 1080),
         {{"QT_SCREEN_SCALE_FACTORS", "HEADLESS-1=2"}},
         540,
         {0, 0, 1920, 1080},
         "0.500000"},
        {"Xft.dpi is no Wayland value",
         ausgabe(1920, 1080, 1, 1920, 1080),
         {{"Xft.dpi", "120"}},
         1080,
         {0, 0, 1920, 1080},
         "1.000000"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        const std::optional<Anzeige::Messung> messung =
            Anzeige::WaylandMessung(fall.Ausgabe, umgebungAus(fall.Variablen));
        // The lines below dereference the measurement, so a missing one has to end the test here.
        ASSERT_TRUE(messung.has_value());
        EXPECT_EQ(messung->Metrik, fall.Metrik);
        EXPECT_EQ(messung->Bereich, fall.Bereich);
        EXPECT_EQ(Anzeige::EinstellungsText(*messung), fall.Text);
    }
    // An output whose scale is 0, or whose mode has no size as in the next line, gives no
    // measurement at all rather than one with a metric of 0.
    EXPECT_EQ(Anzeige::WaylandMessung(ausgabe(1920, 1080, 0), umgebungAus({})), std::nullopt);
    EXPECT_EQ(Anzeige::WaylandMessung(ausgabe(0, 0, 1), umgebungAus({})), std::nullopt);
}

TEST(AnzeigeTest, EinstellungHaeltEineEinheitAufEinemGeraetepixel) {
    // The quotient of metric and height is kept as long as the window still comes out at its size:
    // 683 / 1024 = 0.666992 leaves a scale of 1.000488 at 1.5, and 549 rows stay 549. Otherwise
    // the inverse of the factor is tried. At a factor of 3, 341 / 1024 = 0.333008 leaves 0.999023
    // and 548 rows, so 1 / 3 is written as 0.333333. If the inverse does not fit with six decimals
    // either, there is no text: at 7000, 0.000143 leaves 1.001, which rounds to 550 rows.
    const struct {
        const char* Beschreibung;
        // Metric, bounds and the toolkit's own factor, written by hand, so a row can combine a
        // metric of 0 or bounds without height with any factor.
        Anzeige::Messung Messung;
        std::optional<std::string> Text;
    } faelle[] = {
        {"the quotient as measured", {683, {0, 0, 1280, 1024}, {144, 96}}, "0.666992"},
        {"Xft.dpi 72: the toolkit does not scale down",
         {1024, {0, 0, 1280, 1024}, {1, 1}},
         "1.000000"},
        // 1024 * 96 / 190000 rounds to a metric of 1, which would leave a scale of 1.93.
        {"metric too coarse: the inverse", {1, {0, 0, 1280, 1024}, {190000, 96}}, "0.000505"},
        {"no quotient at all: the inverse", {0, {0, 0, 1280, 1024}, {300, 1}}, "0.003333"},
        // 1024 / 2.5 rounds to 410, and 0.400391 would make the window 550 rows high.
        {"a height the scale does not divide: the inverse",
         {410, {0, 0, 1280, 1024}, {240, 96}},
         "0.400000"},
        {"Xft.dpi 288 on 1024 rows", {341, {0, 0, 1280, 1024}, {288, 96}}, "0.333333"},
        // 0.000333 leaves 0.999, 548 rows, and 0.000334 1.002, 550.
        {"a scale six decimals cannot cancel", {0, {0, 0, 1280, 1024}, {3000, 1}}, std::nullopt},
        {"another one", {0, {0, 0, 1280, 1024}, {7000, 1}}, std::nullopt},
        {"a scale no six decimals can cancel", {0, {0, 0, 1280, 1024}, {1e9, 1}}, std::nullopt},
        {"no display height", {1024, {0, 0, 1280, 0}, {1, 1}}, "1.000000"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        EXPECT_EQ(Anzeige::EinstellungsText(fall.Messung), fall.Text);
    }
}

// The window's size in device pixels as the toolkit rounds it: 408 x 549 where a platform unit
// is a device pixel, the next multiple of the unit where it is more.
TEST(AnzeigeTest, FensterPasstNurMitSeinerGroesse) {
    // Width and height are multiplied by Einheit, rounded, and must give the expected number of
    // platform units. At a unit of 1, 549 * 0.99909 = 548.5004 still rounds to 549, but 549 *
    // 1.0009775 = 549.54 gives 550. At a unit of 2, 549 rows need 275 units: 0.5 gives 274.5,
    // which rounds up and fits, and 0.4999995 gives 274.4997, which does not. At a unit of 4, 0.25
    // gives 137 units or 548 rows, one short, while 0.2505 gives 138. Infinite size, NaN and a
    // unit of 0 never fit.
    const struct {
        double Einheit;
        double Plattformeinheit;
        bool Passt;
    } faelle[] = {
        {1, 1, true},        {1.000488, 1, true}, {0.99909, 1, true}, {1.0009775, 1, false},
        {0.999, 1, false},   {2, 1, false},       {0.5, 2, true},     {0.4999995, 2, false},
        {0.500001, 2, true}, {1.0 / 3, 3, true},  {0.33, 3, false},   {0.25, 4, false},
        {0.2505, 4, true},   {1, 2, false},       {1e300, 1, false},  {std::nan(""), 1, false},
        {1, 0, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Einheit) + " at " + std::to_string(fall.Plattformeinheit));
        EXPECT_EQ(Anzeige::FensterPasst(fall.Einheit, fall.Plattformeinheit), fall.Passt);
    }
}

// After the toolkit's start: what it took, measured, gives the setting that corrects it.
TEST(AnzeigeTest, NachpruefungBessertDieEinstellungNach) {
    // Dividing the measured ratio by the setting in force gives the scale without it, and a new
    // setting is sought for that scale. 1.0009775 / 0.400391 is 2.5, hence 0.400000; without that
    // division the correction would aim at a scale of about 1. An absent or unreadable setting
    // counts as 1. At Wayland scale 3, 0.99 / 0.000033 is 30000, whose inverse 0.0000333 is again
    // written 0.000033, so nothing better can be offered.
    const struct {
        const char* Beschreibung;
        double Verhaeltnis;
        double Plattformeinheit;
        std::optional<std::string> Gesetzt;
        bool Passt;
        std::optional<std::string> Text;
    } faelle[] = {
        {"as foreseen", 1, 1, "0.500000", true, std::nullopt},
        {"a screen factor of 2 unforeseen", 2, 1, std::nullopt, false, "0.500000"},
        {"the setting counts", 1.0009775, 1, "0.400391", false, "0.400000"},
        {"an unreadable setting counts as none", 2, 1, "zwei", false, "0.500000"},
        {"Wayland at scale 2", 2, 2, "1.000000", false, "0.500000"},
        {"Wayland at scale 3, a factor six decimals miss", 0.99, 3, "0.000033", false,
         std::nullopt},
        {"a scale no six decimals cancel", 3000, 1, std::nullopt, false, std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), 1, std::nullopt, false, std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        const Anzeige::Nachpruefung n =
            Anzeige::Nachpruefen(fall.Verhaeltnis, fall.Plattformeinheit, fall.Gesetzt);
        // An empty Text occurs both when the window already fits and when no setting can make it
        // fit. Passt is what tells the two apart, so both are checked.
        EXPECT_EQ(n.Passt, fall.Passt);
        EXPECT_EQ(n.Text, fall.Text);
    }
}

// What start-up does with inherited variables whose scale no setting can cancel: it sets
// aside the one that gives the scale, and only that one; a scale of the display's own that
// cannot be cancelled leaves no setting.
TEST(AnzeigeTest, UnerreichbareSkalierungLegtDieGeerbteVariableBeiseite) {
    using Variablen = std::map<std::string, std::string>;
    // The height of 1024 is the divisor of the quotient; with a factor of 1 the metric is 1024 too
    // and the text is 1.000000.
    const Anzeige::Grenzen schirm{0, 0, 1280, 1024};
    // A factor can be cancelled if its inverse, written with six decimals, brings the scale back
    // close enough to 1. For 1e6 that is exactly 0.000001, but 1e7 would need a seventh decimal. A
    // font dpi of 960000 is a factor of 1e4 and works with 0.000100; 2147483647 is one of about
    // 2.2e7 and does not. A variable that has no effect on the scale stays, even next to one that
    // is set aside. QT_USE_PHYSICAL_DPI is the exception: switched on, it is set aside without
    // regard to the scale.
    const struct {
        const char* Beschreibung;
        // The screen's own dpi, as opposed to the inherited variables. It cannot be set aside, so
        // a huge value leaves Text empty unless a remaining variable overrides it, as
        // QT_FONT_DPI=96 does.
        int Dpi;
        Variablen Geerbt;
        std::optional<std::string> Text;
        // In the order in which they are set aside. With a huge screen factor above a huge font
        // dpi, the font dpi takes effect only once the factor is gone, so it comes second.
        std::vector<std::string> Beiseite;
    } faelle[] = {
        {"nothing inherited", 96, {}, "1.000000", {}},
        {"a screen factor that can be cancelled",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "1e4"}},
         "0.000100",
         {}},
        {"the smallest setting cancels 1e6 exactly",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "1e6"}},
         "0.000001",
         {}},
        {"a small screen factor that can be cancelled",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "0.01"}},
         "100.000000",
         {}},
        {"screen factor 1e7",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "1e7"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"screen factor 3e6",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "3e6"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        // 1 / 45000 is written 0.000022, which leaves a scale of 0.99.
        {"screen factor 4.5e4, just out of reach",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "4.5e4"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"screen factor 1e-300",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "1e-300"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"set aside, the screen's dpi holds",
         192,
         {{"QT_SCREEN_SCALE_FACTORS", "1e7"}},
         "0.500000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"font dpi 2147483647", 96, {{"QT_FONT_DPI", "2147483647"}}, "1.000000", {"QT_FONT_DPI"}},
        {"font dpi 960000 can be cancelled", 96, {{"QT_FONT_DPI", "960000"}}, "0.000100", {}},
        {"both, in the toolkit's order",
         96,
         {{"QT_FONT_DPI", "2147483647"}, {"QT_SCREEN_SCALE_FACTORS", "1e7"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}},
        {"a screen factor of 1 changes nothing and stays",
         96,
         {{"QT_FONT_DPI", "2147483647"}, {"QT_SCREEN_SCALE_FACTORS", "1"}},
         "1.000000",
         {"QT_FONT_DPI"}},
        {"a screen factor for another screen stays",
         96,
         {{"QT_FONT_DPI", "2147483647"}, {"QT_SCREEN_SCALE_FACTORS", "DP-1=1e7"}},
         "1.000000",
         {"QT_FONT_DPI"}},
        {"rounding and scaling off stay",
         96,
         {{"QT_FONT_DPI", "2147483647"},
          {"QT_SCALE_FACTOR_ROUNDING_POLICY", "Round"},
          {"QT_ENABLE_HIGHDPI_SCALING", "1"}},
         "1.000000",
         {"QT_FONT_DPI"}},
        {"screen factors count with scaling off",
         96,
         {{"QT_SCREEN_SCALE_FACTORS", "1e7"}, {"QT_ENABLE_HIGHDPI_SCALING", "0"}},
         "1.000000",
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"a huge Xft.dpi: nothing to set aside", 2147483647, {}, std::nullopt, {}},
        {"a huge Xft.dpi under a huge screen factor",
         2147483647,
         {{"QT_SCREEN_SCALE_FACTORS", "1e7"}},
         std::nullopt,
         {"QT_SCREEN_SCALE_FACTORS"}},
        {"a screen factor wins over a huge Xft.dpi",
         2147483647,
         {{"QT_SCREEN_SCALE_FACTORS", "2"}},
         "0.500000",
         {}},
        {"QT_FONT_DPI=96 wins over a huge Xft.dpi",
         2147483647,
         {{"QT_FONT_DPI", "96"}},
         "1.000000",
         {}},
        {"Xft.dpi 9600000 can be cancelled", 9600000, {}, "0.000010", {}},
        {"the physical size is never followed",
         96,
         {{"QT_USE_PHYSICAL_DPI", "1"}},
         "1.000000",
         {"QT_USE_PHYSICAL_DPI"}},
        {"physical size first, then the others",
         192,
         {{"QT_USE_PHYSICAL_DPI", "0x1"}, {"QT_FONT_DPI", "2147483647"}},
         "0.500000",
         {"QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"}},
        {"physical size switched off", 96, {{"QT_USE_PHYSICAL_DPI", "0"}}, "1.000000", {}},
        {"physical size unreadable, so off", 96, {{"QT_USE_PHYSICAL_DPI", "ja"}}, "1.000000", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        // The measurement is passed as a function of the environment, not as a finished value,
        // because the decision depends on what the scale would be without a certain variable.
        // BildschirmMessung has a result for these rows, and the optional only fits it to the
        // common signature.
        const Anzeige::Messen messen = [&](const Anzeige::Umgebung& umgebung) {
            return std::optional(Anzeige::BildschirmMessung(schirm, "screen", fall.Dpi, umgebung));
        };
        const Anzeige::Entscheidung e = Anzeige::Entscheiden(messen, umgebungAus(fall.Geerbt));
        EXPECT_EQ(e.Text, fall.Text);
        std::vector<Anzeige::Variable> beiseite;
        // The variables are expected with their inherited values, which the message to the user
        // quotes. The lookup throws if a row names a variable it does not inherit.
        for (const std::string& name : fall.Beiseite)
            beiseite.push_back({name, fall.Geerbt.at(name)});
        EXPECT_EQ(e.Beiseite, beiseite);
        // What is left is the scale without the variables set aside.
        Variablen rest = fall.Geerbt;
        for (const std::string& name : fall.Beiseite) rest.erase(name);
        // The values are there even in rows without a Text. A scale that cannot be cancelled was
        // still measured, unlike a display that could not be measured at all.
        ASSERT_TRUE(e.Werte.has_value());
        EXPECT_EQ(*e.Werte,
                  Anzeige::BildschirmMessung(schirm, "screen", fall.Dpi, umgebungAus(rest)));
    }
}

TEST(AnzeigeTest, UnerreichbareSkalierungAufWayland) {
    // Mode height 2160 and logical height 1080: once the inherited variables are set aside, the
    // output's own scale of 2 remains and gives 1080 / 2160 = 0.500000 in all rows.
    const Anzeige::WaylandAusgabe skala2 = ausgabe(3840, 2160, 2, 1920, 1080);
    const struct {
        const char* Beschreibung;
        std::map<std::string, std::string> Geerbt;
        std::optional<std::string> Text;
        // With both dpi variables set, QT_FONT_DPI comes first because it overrides the forced
        // dpi. The forced one takes effect, and turns out to be beyond reach, only after the font
        // dpi is gone.
        std::vector<std::string> Beiseite;
    } faelle[] = {
        {"forced dpi 2147483647",
         {{"QT_WAYLAND_FORCE_DPI", "2147483647"}},
         "0.500000",
         {"QT_WAYLAND_FORCE_DPI"}},
        {"forced dpi under a huge font dpi",
         {{"QT_WAYLAND_FORCE_DPI", "2147483647"}, {"QT_FONT_DPI", "2147483647"}},
         "0.500000",
         {"QT_FONT_DPI", "QT_WAYLAND_FORCE_DPI"}},
        {"screen factor by the output's name",
         {{"QT_SCREEN_SCALE_FACTORS", "HEADLESS-1=1e7"}},
         "0.500000",
         {"QT_SCREEN_SCALE_FACTORS"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        // Unlike the X11 measurement this one already returns an optional, so it is passed on
        // unchanged.
        const Anzeige::Messen messen = [&](const Anzeige::Umgebung& umgebung) {
            return Anzeige::WaylandMessung(skala2, umgebung);
        };
        const Anzeige::Entscheidung e = Anzeige::Entscheiden(messen, umgebungAus(fall.Geerbt));
        EXPECT_EQ(e.Text, fall.Text);
        std::vector<std::string> namen;
        // Only the names and their order are compared here; that the values are carried along is
        // checked in the X11 test.
        for (const Anzeige::Variable& v : e.Beiseite) namen.push_back(v.Name);
        EXPECT_EQ(namen, fall.Beiseite);
    }
    // Without a measurement there is nothing to decide.
    EXPECT_EQ(Anzeige::Entscheiden({}, umgebungAus({})).Werte, std::nullopt);
    // QT_FONT_DPI alone would be beyond reach, but without a measurement there is no scale to
    // judge it by. So it is not set aside, and no setting is offered.
    const Anzeige::Entscheidung ohne = Anzeige::Entscheiden(
        [](const Anzeige::Umgebung&) { return std::optional<Anzeige::Messung>(); },
        umgebungAus({{"QT_FONT_DPI", "2147483647"}}));
    EXPECT_EQ(ohne.Text, std::nullopt);
    EXPECT_TRUE(ohne.Beiseite.empty());
}

TEST(AnzeigeTest, MeldungenSindEineZeile) {
    // One variable takes the singular, "bleibt" and "es verlangt". Several take the plural,
    // separated by commas and with "und" before the last.
    EXPECT_EQ(Anzeige::BeiseiteMeldung({{"QT_FONT_DPI", "2147483647"}}),
              "Zeichenpult: QT_FONT_DPI=\"2147483647\" bleibt unbeachtet, die Skalierung, die es "
              "verlangt, lässt sich nicht ausgleichen.");
    EXPECT_EQ(Anzeige::BeiseiteMeldung({{"QT_SCREEN_SCALE_FACTORS", "1e7"},
                                        {"QT_FONT_DPI", "2147483647"},
                                        {"QT_WAYLAND_FORCE_DPI", "999999999"}}),
              "Zeichenpult: QT_SCREEN_SCALE_FACTORS=\"1e7\", QT_FONT_DPI=\"2147483647\" und "
              "QT_WAYLAND_FORCE_DPI=\"999999999\" bleiben unbeachtet, die Skalierung, die sie "
              "verlangen, lässt sich nicht ausgleichen.");
    // Whatever a value holds, it stays on the line, quoted and cut short.
    const std::string feindlich = "a=1e7;\"b\"\n\r\x1b[2J\\" + std::string(100, '7');
    // Quotes and backslashes get a backslash in front, and control characters are written as \x
    // with two digits. So the value can neither end its quotes early nor break the line, and an
    // escape sequence reaches the terminal as plain text. Characters such as = and ; stay as they
    // are.
    const std::string zeile = Anzeige::BeiseiteMeldung({{"QT_SCREEN_SCALE_FACTORS", feindlich}});
    EXPECT_NE(zeile.find(R"(QT_SCREEN_SCALE_FACTORS="a=1e7;\"b\"\x0a\x0d\x1b[2J\\777)"),
              std::string::npos)
        << zeile;
    // The dots are inside the closing quote and mark that the value was longer. Without the cut
    // the hundred sevens alone would take up half of the length allowed below.
    EXPECT_NE(zeile.find("7...\" bleibt"), std::string::npos) << zeile;
    EXPECT_LT(zeile.size(), 200u);
    // A cut never splits a character.
    std::string zweiByte = "ä";
    // 41 characters of two bytes each in UTF-8, 82 bytes in all, so the value is long enough to be
    // cut. A cut between two bytes of a character would leave a broken one before the dots.
    for (int i = 0; i < 40; ++i) zweiByte += "ö";
    const std::string umlaute = Anzeige::BeiseiteMeldung({{"QT_FONT_DPI", zweiByte}});
    EXPECT_NE(umlaute.find("\"äööööööööööööööööööö...\""), std::string::npos) << umlaute;

    for (const char* plattform : {"xcb", "wayland"}) {
        SCOPED_TRACE(plattform);
        // 2147483647 / 96 is 22369621.3, which the message gives with six significant digits as
        // 2.23696e+07. The metric of 0 is what such a factor makes of 1024 rows.
        const std::string meldung =
            Anzeige::UnerreichbarMeldung({0, {0, 0, 1280, 1024}, {2147483647, 96}}, plattform);
        EXPECT_NE(meldung.find("2.23696e+07"), std::string::npos) << meldung;
        EXPECT_EQ(meldung.find('\n'), std::string::npos);
    }
    EXPECT_NE(Anzeige::UnerreichbarMeldung({}, "xcb").find("Xft.dpi"), std::string::npos);
    // On xcb the message has to name a way out that works: QT_FONT_DPI=96 overrides even a huge
    // Xft.dpi, as a row of the decision test shows.
    EXPECT_NE(Anzeige::UnerreichbarMeldung({}, "xcb").find("QT_FONT_DPI=96"), std::string::npos);
}

// Sets a variable for a test, or removes it, and puts the old state back afterwards.
class Variable {
public:
    // The old value is copied before anything is changed, because the pointer from getenv may no
    // longer be valid after setenv or unsetenv. A null wert removes the variable, while "" sets it
    // to the empty string; the tests need both.
    Variable(const char* name, const char* wert) : name(name) {
        if (const char* alt = std::getenv(name)) vorher = alt;
        if (wert == nullptr)
            unsetenv(name);
        else
            setenv(name, wert, 1);
    }
    // Guards are destroyed in reverse order, so several for the same name in nested scopes lead
    // back step by step to the first state.
    ~Variable() {
        if (vorher)
            setenv(name, vorher->c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would restore the variable a second time, possibly after another guard has set it
    // anew.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    // The pointer is kept and not the text, so the name must live as long as the guard. String
    // literals and Anzeige::Einstellung do.
    const char* name;
    // Empty if the variable was not set before, as opposed to set to an empty string; the
    // destructor then removes it.
    std::optional<std::string> vorher;
};

// Reads the setting back from the process environment, where SetzeSkalierung leaves its result. No
// value means the variable is gone, not merely empty.
std::optional<std::string> skalierung() {
    const char* wert = std::getenv(Anzeige::Einstellung);
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

// Without a display the toolkit would abort; no inherited setting may survive either way, since
// values such as 0, inf or 1e300 break the window or hang the toolkit.
TEST(AnzeigeTest, OhneAnzeigeUndOhneQuotientBleibtKeineEinstellung) {
    // These three are removed for the whole test, so that the desktop session it runs in cannot
    // provide a display. WAYLAND_SOCKET matters too: it hands over an open connection, which the
    // Wayland client library uses before it looks at the display's name.
    Variable wayland("WAYLAND_DISPLAY", nullptr);
    Variable sitzung("XDG_SESSION_TYPE", nullptr);
    Variable socket("WAYLAND_SOCKET", nullptr);
    using Ergebnis = Anzeige::Ergebnis;
    // A null pointer stands for an unset variable. ":4711" and "zeichenpult-nirgends" are
    // addresses at which no server is expected to listen, so connecting fails. The platforms are
    // tried in order: "xcb;offscreen" fails on xcb but still has offscreen, so the outcome is a
    // removed setting and not a missing display.
    const struct {
        const char* Beschreibung;
        const char* Plattform;
        const char* Display;
        const char* WaylandDisplay;
        Ergebnis Erwartet;
    } faelle[] = {
        {"xcb, DISPLAY unset", "xcb", nullptr, nullptr, Ergebnis::KeineAnzeige},
        {"xcb, DISPLAY empty", "xcb", "", nullptr, Ergebnis::KeineAnzeige},
        {"xcb, no server", "xcb", ":4711", nullptr, Ergebnis::KeineAnzeige},
        {"default choice, nothing set", nullptr, nullptr, nullptr, Ergebnis::KeineAnzeige},
        {"no compositor, no X server", nullptr, ":4711", "zeichenpult-nirgends",
         Ergebnis::KeineAnzeige},
        {"wayland chosen, no compositor", "wayland", nullptr, "zeichenpult-nirgends",
         Ergebnis::KeineAnzeige},
        {"offscreen needs no display", "offscreen", nullptr, nullptr, Ergebnis::Entfernt},
        {"a later platform needs none", "xcb;offscreen", ":4711", nullptr, Ergebnis::Entfernt},
    };
    // The harmless 1.5 is among them on purpose: a setting that was inherited and not calculated
    // has to go even if the toolkit could use it.
    const char* geerbte[] = {"1.5", "0", "nan", "inf", "-inf", "1e10", "1e300", "-1", "0.01"};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        // The three guards of a row live until the end of the loop's body, so the next row starts
        // from the state before them.
        Variable plattform("QT_QPA_PLATFORM", fall.Plattform);
        Variable display("DISPLAY", fall.Display);
        Variable waylandDisplay("WAYLAND_DISPLAY", fall.WaylandDisplay);
        for (const char* geerbt : geerbte) {
            SCOPED_TRACE(std::string("inherited ") + geerbt);
            // Set anew for each inherited value, because the call below removes the variable from
            // the environment.
            Variable einstellung(Anzeige::Einstellung, geerbt);
            EXPECT_EQ(Anzeige::SetzeSkalierung(), fall.Erwartet);
            // Checked for both outcomes: the setting has to be gone when there is no display just
            // as when the start may go on.
            EXPECT_EQ(skalierung(), std::nullopt);
        }
    }
}

TEST(AnzeigeTest, PlattformenOhnePluginUeberspringtDasToolkit) {
    Variable display("DISPLAY", nullptr);
    Variable wayland("WAYLAND_DISPLAY", nullptr);
    // Stands in for the question whether the toolkit has a plugin for a platform, so the result
    // does not depend on what is installed.
    const auto nurOffscreen = [](const std::string& name) { return name == "offscreen"; };
    const auto keines = [](const std::string&) { return false; };
    {
        // Without a plugin for xcb the toolkit takes offscreen, which needs no display.
        Variable plattform("QT_QPA_PLATFORM", "xcb;offscreen");
        // With neither DISPLAY nor WAYLAND_DISPLAY set, xcb could not connect. It is passed over
        // for lack of a plugin, and offscreen decides the result.
        EXPECT_EQ(Anzeige::SetzeSkalierung(nurOffscreen), Anzeige::Ergebnis::Entfernt);
        // With it, xcb fails to connect and the toolkit goes on to offscreen as well.
        EXPECT_EQ(Anzeige::SetzeSkalierung(), Anzeige::Ergebnis::Entfernt);
    }
    {
        // The platform name is read as the toolkit reads it: lower case, arguments after ':'.
        Variable plattform("QT_QPA_PLATFORM", "XCB:nograb");
        // If "XCB:nograb" were not recognised as xcb, the missing X server would go unnoticed and
        // the result would be Entfernt.
        EXPECT_EQ(Anzeige::SetzeSkalierung(), Anzeige::Ergebnis::KeineAnzeige);
        // No plugin at all is the toolkit's own failure to report, not a missing display.
        EXPECT_EQ(Anzeige::SetzeSkalierung(keines), Anzeige::Ergebnis::Entfernt);
    }
}

TEST(AnzeigeTest, MeldungOhneAnzeigeNenntDenWeg) {
    const std::string meldung = Anzeige::OhneAnzeigeMeldung("./zeichenpult");
    EXPECT_NE(meldung.find("grafische Anzeige"), std::string::npos);
    // The program's path goes into the suggested command as it was passed, so the user can copy
    // the line.
    EXPECT_NE(meldung.find("xvfb-run -a ./zeichenpult"), std::string::npos);
    EXPECT_EQ(meldung.find('\n'), std::string::npos);
}

TEST(AnzeigeTest, NurMetrikEinsIstBekannt) {
    // Whatever display is at hand: other indices have no meaning here.
    EXPECT_EQ(zeichenpult::intern::GetSystemMetrics(0), 0);
    EXPECT_EQ(zeichenpult::intern::GetSystemMetrics(2), 0);
    // 0 is the answer for an unknown index as well as for a display that cannot be reached, so it
    // must not be taken for a measured height.
    EXPECT_EQ(zeichenpult::intern::GetSystemMetrics(-1), 0);
}

TEST(AnzeigeTest, OhneXServerKeineMetrikUndKeineAnzeige) {
    // The three ways of having no X server: the variable missing, empty, or naming a server that
    // does not answer. All must lead to the same results.
    const char* anzeigen[] = {nullptr, "", ":4711"};
    for (const char* anzeige : anzeigen) {
        SCOPED_TRACE(anzeige == nullptr ? "DISPLAY unset" : anzeige);
        Variable display("DISPLAY", anzeige);
        // Index 1 is the one that is known, and here it gives 0 for want of a server. Passed on to
        // SkalierungsText, a metric of 0 gives no text, so no setting comes of it.
        EXPECT_EQ(zeichenpult::intern::GetSystemMetrics(1), 0);
        EXPECT_EQ(Anzeige::ErsteAnzeige(), std::nullopt);
        // Prozessumgebung is the real environment of the process in the form the other functions
        // take, which is why DISPLAY has to be changed by the guard here and not by umgebungAus.
        EXPECT_FALSE(Anzeige::X11Befund(&Anzeige::Prozessumgebung).Verbunden);
    }
}

}  // namespace
