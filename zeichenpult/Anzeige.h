#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeichenpult {

// System metric number index as the system reports it to a process that has declared no
// awareness of display scaling; 0 when the system cannot answer. Index 1 is the primary screen's
// height. On Windows this is User32's GetSystemMetrics, loaded on first use. On X11 only index 1
// is known: the primary display's height (the first XRandR monitor, else the X screen) times
// 96 / Xft.dpi, as a program unaware of display scaling would see it.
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

    // The name of the toolkit's content-scale setting in the process environment.
    static constexpr const char* Einstellung = "QT_SCALE_FACTOR";

    // The setting's text for the metric and display 0's bounds: metric / (Unten - Oben), both
    // converted to float and divided in single precision, written with six decimals. None when
    // the quotient is not finite or its text would not be above zero, since the toolkit does not
    // ignore such values but breaks its geometry with them.
    static std::optional<std::string> SkalierungsText(std::int64_t metrik, const Grenzen& grenzen);

    // The bounds of display 0, the first display of the system's enumeration, taken from its
    // current mode; none without a display.
    static std::optional<Grenzen> ErsteAnzeige();

    // X11: the value of an Xft.dpi resource read the way the toolkit reads it: a decimal integer,
    // or else a decimal number rounded to the nearest integer, with blanks around it allowed;
    // none for any other text.
    static std::optional<int> LeseDpi(std::string_view wert);

    // X11: the dpi the toolkit takes from the screen's resource string (RESOURCE_MANAGER): the
    // last line "Xft.dpi:<tab>value" whose value reads as a number; 96 when there is none or
    // that number is not above zero. Wildcard entries such as "*dpi" do not count.
    static int XftDpi(std::string_view ressourcen);

    // X11: the screen height as a program unaware of display scaling sees it,
    // hoehe * 96 / dpi rounded to the nearest integer (halves away from zero); a dpi that is not
    // above zero counts as 96.
    static std::int64_t UnskalierteHoehe(int hoehe, int dpi);

    // Computes the scale from the system metric and display 0, and writes QT_SCALE_FACTOR when the
    // quotient is usable; otherwise leaves the environment as it is. Call before the toolkit's
    // application is created.
    static void SetzeSkalierung();

private:
    // Writes the setting into the process environment, where the toolkit reads it.
    static void schreibeEinstellung(const std::string& text);
};

}  // namespace zeichenpult
