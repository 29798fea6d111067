// The display-scale layer built for Windows. It cannot run on the build machine, so compiling and
// linking it is the test there; on Windows it checks the pure parts and reports what the system
// answers.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <zeichenpult/Anzeige.h>

using zeichenpult::Anzeige;

namespace {

int fehler = 0;

// Counts a failed check and goes on, so one run reports each check that fails; main turns the
// count into the exit status.
void pruefe(bool bedingung, const char* was) {
    if (!bedingung) {
        std::printf("FEHLER: %s\n", was);
        ++fehler;
    }
}

}  // namespace

int main() {
    pruefe(Anzeige::SkalierungsText(2160, {0, 0, 3840, 2160}) == "1.000000", "2160 / 2160");
    pruefe(Anzeige::SkalierungsText(1440, {0, 0, 3840, 2160}) == "0.666667", "1440 / 2160");
    pruefe(Anzeige::SkalierungsText(1728, {0, 0, 3840, 2160}) == "0.800000", "1728 / 2160");
    // 500 / 1001 is 0.4995004995, which six decimals would round to 0.499500. The nearest float
    // lies just above 0.4995005 and prints as 0.499501, so this case tells single from double
    // precision.
    pruefe(Anzeige::SkalierungsText(500, {0, 0, 0, 1001}) == "0.499501", "single precision");
    pruefe(!Anzeige::SkalierungsText(0, {0, 0, 3840, 2160}), "metric 0");
    pruefe(!Anzeige::SkalierungsText(2160, {0, 7, 3840, 7}), "height 0");
    pruefe(!Anzeige::SkalierungsText(-1, {0, 0, 3840, 2160}), "negative metric");
    pruefe(Anzeige::XftDpi("Xft.dpi:\t192\n") == 192, "Xft.dpi 192");
    // 1024 * 96 / 192 = 512.
    pruefe(Anzeige::UnskalierteHoehe(1024, 192) == 512, "1024 at 192 dpi");

    const int metrik = zeichenpult::GetSystemMetrics(1);
    const std::optional<Anzeige::Grenzen> grenzen = Anzeige::ErsteAnzeige();
    std::printf("GetSystemMetrics(1) = %d\n", metrik);
    if (grenzen)
        std::printf("display 0: %lld %lld %lld %lld\n", static_cast<long long>(grenzen->Links),
                    static_cast<long long>(grenzen->Oben), static_cast<long long>(grenzen->Rechts),
                    static_cast<long long>(grenzen->Unten));
    else
        std::printf("display 0: none\n");
    pruefe(metrik > 0, "the primary screen has a height");
    pruefe(grenzen.has_value() && grenzen->Unten > grenzen->Oben, "display 0 has a height");

    Anzeige::SetzeSkalierung();
    const char* wert = std::getenv(Anzeige::Einstellung);
    std::printf("%s = %s\n", Anzeige::Einstellung, wert != nullptr ? wert : "(unset)");
    if (grenzen) {
        // The expected text is worked out from the metric and bounds read above, so no screen size
        // is written into the check. Where they give no quotient, the variable must be unset,
        // which presumes that it was unset when the program started. The null test comes first
        // because a std::string must not be compared with a null pointer.
        const std::optional<std::string> erwartet = Anzeige::SkalierungsText(metrik, *grenzen);
        pruefe(erwartet ? wert != nullptr && *erwartet == wert : wert == nullptr,
               "the setting holds the quotient's text");
    }
    return fehler == 0 ? 0 : 1;
}
