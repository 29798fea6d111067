#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeichenpult::intern {

// System metric number index as the system reports it to a process that has declared no
// awareness of display scaling; 0 when the system cannot answer. Index 1 is the primary screen's
// height. On Windows this is User32's GetSystemMetrics, loaded on first use; when the calling
// thread is aware of display scaling already (under Wine every process is), the screen's width
// and height (indices 0 and 1) are scaled by 96 / the system's dpi, as the system scales them
// for an unaware process. On X11 only index 1 is known: the primary display's height (the first
// XRandR monitor, else the X screen) divided by the scale the toolkit would use there, as a
// program unaware of display scaling would see it.
int GetSystemMetrics(int index);

// The display queries made before the toolkit starts, to set its content scale. Includes no
// toolkit header: the setting is handed over through the process environment.
class Anzeige {
public:
    // The bounds of a display in device pixels.
    struct Grenzen {
        std::int64_t Links = 0;
        std::int64_t Oben = 0;
        std::int64_t Rechts = 0;
        std::int64_t Unten = 0;

        bool operator==(const Grenzen&) const = default;
    };

    // A scale as a fraction, so that a dpi-based scale such as 144 / 96 divides exactly.
    struct Faktor {
        double Zaehler = 1;
        double Nenner = 1;

        double Wert() const { return Zaehler / Nenner; }
        bool operator==(const Faktor&) const = default;
    };

    // What the layer found for display 0: the metric, the bounds, and the device pixels per
    // toolkit unit the toolkit would give the window without the setting.
    struct Messung {
        std::int64_t Metrik = 0;
        Grenzen Bereich;
        Faktor Skala;
        // Device pixels per unit of the platform's window sizes: the output's scale on Wayland,
        // where a window's size is given in the compositor's logical units; 1 elsewhere.
        double Plattformeinheit = 1;

        bool operator==(const Messung&) const = default;
    };

    // Wayland: the first output as the compositor describes it.
    struct WaylandAusgabe {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        // The current mode, in device pixels, before the output's transform.
        std::int32_t Breite = 0;
        std::int32_t Hoehe = 0;
        std::int32_t Skala = 1;
        std::int32_t Transformation = 0;
        // Physical size in millimetres; 0 when unknown.
        std::int32_t BreiteMm = 0;
        // The size in the compositor's logical units, where the compositor offers xdg-output.
        std::optional<std::int32_t> LogischeBreite;
        std::optional<std::int32_t> LogischeHoehe;
        std::string Name;
    };

    // Reads a variable of the environment; none when it is unset.
    using Umgebung = std::function<std::optional<std::string>(const char* name)>;
    // The measurement of one display under the given variables.
    using Messen = std::function<std::optional<Messung>(const Umgebung& umgebung)>;

    // What a display connection gave: whether it could be opened, and the measurement. Messen
    // measures the same display again under other variables, from what the connection gave
    // (empty without a display to measure).
    struct Befund {
        bool Verbunden = false;
        std::optional<Messung> Werte;
        Messen Neu;
    };
    // Whether the toolkit has a platform plugin of that name (lower case, as in QT_QPA_PLATFORM).
    using PluginPruefung = std::function<bool(const std::string& name)>;
    // Takes one line for standard error.
    using Meldung = std::function<void(const std::string& zeile)>;

    // What start-up did with the setting.
    enum class Ergebnis {
        Geschrieben,   // the setting holds the quotient
        Entfernt,      // no usable quotient: the setting is removed, the toolkit's own scale holds
        KeineAnzeige,  // no platform the toolkit would pick can reach a display
        Unerreichbar,  // the display's own scale is one that no setting can cancel
    };

    // The inherited variables that set the toolkit's own scale and that start-up sets aside
    // when no setting can cancel the scale they give, in the toolkit's order of precedence:
    // screen factors win over a forced dpi, which wins over the dpi the platform reports.
    // QT_ENABLE_HIGHDPI_SCALING can only bring the scale to 1, and a rounding policy moves it
    // by less than 1, which decides nothing where a scale is out of reach.
    static constexpr const char* Skalenvariablen[] = {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                                      "QT_WAYLAND_FORCE_DPI"};
    // Switched on (a number above 0), the toolkit scales by the display's physical size, which
    // the layer does not follow; start-up always sets it aside, so that the scale by dpi holds.
    static constexpr const char* PhysischeDpi = "QT_USE_PHYSICAL_DPI";

    // An inherited variable with its value.
    struct Variable {
        std::string Name;
        std::string Wert;
        bool operator==(const Variable&) const = default;
    };

    // What start-up does for one display: the setting's text, the inherited variables it sets
    // aside for it, and the measurement that holds once they are gone.
    struct Entscheidung {
        std::optional<std::string> Text;
        std::vector<Variable> Beiseite;
        std::optional<Messung> Werte;
    };

    // The name of the toolkit's content-scale setting in the process environment.
    static constexpr const char* Einstellung = "QT_SCALE_FACTOR";

    // The process environment.
    static std::optional<std::string> Prozessumgebung(const char* name);

    // The setting's text for the metric and display 0's bounds: metric / (Unten - Oben), both
    // converted to float and divided in single precision, written with six decimals. None when
    // the quotient is not finite or its text would not be above zero, since the toolkit does not
    // ignore such values but breaks its geometry with them.
    static std::optional<std::string> SkalierungsText(std::int64_t metrik, const Grenzen& grenzen);

    // The board window's size in toolkit units.
    static constexpr int FensterBreite = 408;
    static constexpr int FensterHoehe = 549;

    // The window's size in platform units when the toolkit gives a unit of its own that many
    // platform units: each side rounded to the nearest unit, halves up, as the toolkit rounds
    // it; none when a side is not finite or beyond an int.
    static std::optional<std::pair<std::int64_t, std::int64_t>> Fenstergroesse(double einheit);
    // Whether the window comes out at its size in device pixels, when a platform unit is that
    // many device pixels: 408 x 549, or where a whole platform unit is more than one device
    // pixel, the next multiple of it (408 x 550 at 2).
    static bool FensterPasst(double einheit, double plattformeinheit);

    // The setting's text for a measurement: SkalierungsText, as long as the window then comes
    // out at its size (FensterPasst); else a text with six decimals that does, as near the
    // exact inverse of the scale as it can be; none when no six decimals do.
    static std::optional<std::string> EinstellungsText(const Messung& messung);
    // A text with six decimals for the setting under which the window comes out at its size,
    // when the toolkit's own scale is skala platform units per toolkit unit; the one nearest to
    // an exact cancellation. None when no such text exists.
    static std::optional<std::string> AusgleichsText(double skala, double plattformeinheit);

    // The bounds of display 0, the first display of the system's enumeration, taken from its
    // current mode; none without a display. On X11 the first XRandR monitor, or the X screen
    // when the server has no XRandR or it names no monitor.
    static std::optional<Grenzen> ErsteAnzeige();

    // The setting for the display that messen measures, with PhysischeDpi set aside first where
    // it is switched on: the text that cancels the toolkit's scale under the inherited
    // variables if there is one; else the inherited variables of
    // Skalenvariablen are set aside in their order until a text cancels the scale that is left,
    // and those the text does not need gone are put back. No text when none does even without
    // all of them (Werte then holds the scale that is left), or when there is no measurement.
    static Entscheidung Entscheiden(const Messen& messen, const Umgebung& umgebung);

    // What the toolkit took, once its application exists: whether the window comes out at its
    // size, and if not, the setting that corrects it.
    struct Nachpruefung {
        bool Passt = true;
        std::optional<std::string> Text;
        // The toolkit's own scale, in device pixels per toolkit unit, without the setting.
        double Skala = 1;
    };
    // The check after the toolkit started: verhaeltnis is the device pixels per toolkit unit of
    // its first screen, gesetzt the setting in the environment when the toolkit started. When
    // the window would miss its size, the toolkit's own scale follows from the two, and Text is
    // the setting that cancels it (AusgleichsText), none when no setting can.
    static Nachpruefung Nachpruefen(double verhaeltnis, double plattformeinheit,
                                    const std::optional<std::string>& gesetzt);
    // Device pixels per platform unit on the display that SetzeSkalierung measured last; 1 until
    // then and where it found none.
    static double Plattformeinheit();
    // The line printed when the toolkit's scale, checked after its start, cannot be cancelled:
    // it names the inherited variables of the toolkit's scale that are set, with their values,
    // or else the display.
    static std::string NachpruefungsMeldung(double skala, const Umgebung& umgebung);

    // The line that names the inherited variables start-up set aside, their values quoted and
    // shortened, so that any value stays on one line.
    static std::string BeiseiteMeldung(const std::vector<Variable>& beiseite);

    // The line printed when the display's own scale cannot be cancelled on that platform
    // ("xcb", "wayland"), naming the scale and what the user can do.
    static std::string UnerreichbarMeldung(const Messung& messung, std::string_view plattform);

    // An integer as the toolkit reads its variables: blanks before, an optional sign, then
    // digits in base 10, or with base 0 also "0x" hexadecimal, "0b" binary and "0" octal,
    // blanks after; the value must fit an int. The toolkit looks at no variable text longer
    // than 13 characters.
    static std::optional<int> ToolkitGanzzahl(const std::optional<std::string>& text, int basis);

    // A floating-point number as the toolkit reads one (C locale): blanks around it, an
    // optional sign, digits with an optional point and exponent, or the words "nan" and "inf".
    static std::optional<double> ToolkitZahl(std::string_view text);

    // X11: the value of an Xft.dpi resource read the way the toolkit reads it: a decimal integer,
    // or else a decimal number rounded to the nearest integer, with blanks around it allowed;
    // none for any other text.
    static std::optional<int> LeseDpi(std::string_view wert);

    // X11: the dpi the toolkit takes from the screen's resource string (RESOURCE_MANAGER): the
    // last line "Xft.dpi:<tab>value" whose value reads as a number; 96 when there is none or
    // that number is not above zero. Wildcard entries such as "*dpi" do not count.
    static int XftDpi(std::string_view ressourcen);

    // The scale the toolkit (Qt 6) gives its first screen before any QT_SCALE_FACTOR, from the
    // screen's logical dpi and name, the names of the toolkit's other screens in its order, and
    // the toolkit's variables: a factor from QT_SCREEN_SCALE_FACTORS for this screen wins once
    // the list gives some existing screen a factor other than 1; QT_ENABLE_HIGHDPI_SCALING=0
    // gives 1; otherwise QT_FONT_DPI (or the screen's dpi) / 96, rounded as
    // QT_SCALE_FACTOR_ROUNDING_POLICY says and never below 1.
    static Faktor ToolkitFaktor(double logischeDpi, std::string_view bildschirmName,
                                const Umgebung& umgebung,
                                const std::vector<std::string>& weitere = {});

    // X11: the measurement for display 0 with these bounds and the toolkit's name for it, at
    // the dpi of the screen's resources, beside the toolkit's other screens of these names:
    // the metric is its height divided by the toolkit's scale there.
    static Messung BildschirmMessung(const Grenzen& grenzen, std::string_view name, int dpi,
                                     const Umgebung& umgebung,
                                     const std::vector<std::string>& weitere = {});

    // The screen height as a program unaware of display scaling sees it: hoehe / faktor,
    // rounded to the nearest integer (halves away from zero); 0 when the quotient is not finite
    // or not above zero, the largest int64 value when it is beyond it.
    static std::int64_t UnskalierteHoehe(std::int64_t hoehe, const Faktor& faktor);
    // The same for the scale dpi / 96; a dpi that is not above zero counts as 96.
    static std::int64_t UnskalierteHoehe(int hoehe, int dpi) {
        return UnskalierteHoehe(std::int64_t{hoehe}, Faktor{dpi > 0 ? dpi : 96.0, 96});
    }

    // The platforms the toolkit tries, in its order, as names with their arguments
    // ("xcb", "wayland", "offscreen:..."): QT_QPA_PLATFORM when it is set and not empty, else
    // Wayland when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", then xcb when
    // DISPLAY is set, then the toolkit's default, xcb.
    static std::vector<std::string> Plattformfolge(const Umgebung& umgebung);
    // The platform an entry of Plattformfolge names, as the toolkit reads "name:arguments": the
    // first part that is not empty, in lower case.
    static std::string Plattformname(std::string_view eintrag);

    // Wayland: the measurement for an output, with the toolkit's scale on Wayland (its screen's
    // dpi is 96, or QT_WAYLAND_FORCE_DPI) times the output's scale. The metric is the output's
    // logical height (from xdg-output, else the mode height over the output's scale) divided
    // by the toolkit's scale; the bounds are the current mode, turned with the output.
    static std::optional<Messung> WaylandMessung(const WaylandAusgabe& ausgabe,
                                                 const Umgebung& umgebung);

    // The line printed when no display can be reached, naming the program as it was started.
    static std::string OhneAnzeigeMeldung(std::string_view programm);

    // Decides the platform the toolkit will take, measures display 0 there and writes
    // QT_SCALE_FACTOR when the quotient is usable; otherwise removes it, so that no inherited
    // value can break the window. Where an inherited variable of Skalenvariablen makes the
    // scale impossible to cancel, it is removed from the process environment and melden gets
    // one line that says so; where the display's own scale cannot be cancelled, the answer is
    // Unerreichbar and melden gets UnerreichbarMeldung. Platforms without a plugin (by
    // pluginVorhanden, when given) are skipped as the toolkit skips them. Call before the
    // toolkit's application is created.
    static Ergebnis SetzeSkalierung(const PluginPruefung& pluginVorhanden = {},
                                    const Meldung& melden = {});

    // Linux: the measurement on the X server (DISPLAY) and on the Wayland compositor.
    static Befund X11Befund(const Umgebung& umgebung);
    static Befund WaylandBefund(const Umgebung& umgebung);
    // Linux: the first output of the Wayland compositor; none without a connection or output.
    static std::optional<WaylandAusgabe> ErsteWaylandAusgabe(bool* verbunden = nullptr);

private:
    // Writes the setting into the process environment, where the toolkit reads it.
    static void schreibeEinstellung(const std::string& text);
    // Removes the setting from the process environment.
    static void entferneEinstellung();
    // Removes an inherited variable from the process environment.
    static void entferneVariable(const std::string& name);
    // Keeps the display's platform unit for Plattformeinheit.
    static void merkePlattformeinheit(double einheit);
};

}  // namespace zeichenpult::intern
