#include "Anzeige.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "Breitzahl.h"

namespace zeichenpult {

namespace {

// Fixed notation with six decimals, as "%f" writes it, but independent of the C locale.
std::optional<std::string> sechsStellen(float wert) {
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 6);
    if (fehler != std::errc{}) return std::nullopt;
    return std::string(puffer, ende);
}

}  // namespace

std::optional<std::string> Anzeige::Prozessumgebung(const char* name) {
    const char* wert = std::getenv(name);
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

std::optional<std::string> Anzeige::SkalierungsText(std::int64_t metrik, const Grenzen& grenzen) {
    // The difference of two arbitrary 64-bit values needs the wider type.
    const Int128 hoehe = static_cast<Int128>(grenzen.Unten) - static_cast<Int128>(grenzen.Oben);
    if (hoehe == 0) return std::nullopt;
    const float skala = static_cast<float>(metrik) / static_cast<float>(hoehe);
    if (!std::isfinite(skala) || !(skala > 0.0f)) return std::nullopt;
    std::optional<std::string> text = sechsStellen(skala);
    // A positive quotient below 0.0000005 is written as zero, which the toolkit does not ignore.
    if (text == "0.000000") return std::nullopt;
    return text;
}

std::optional<std::string> Anzeige::EinstellungsText(const Messung& messung) {
    const double skala = messung.Skala.Wert();
    const auto einheitlich = [skala](const std::string& text) {
        const std::optional<double> wert = ToolkitZahl(text);
        return wert && std::abs(*wert * skala - 1.0) <= 0.01;
    };
    std::optional<std::string> text = SkalierungsText(messung.Metrik, messung.Bereich);
    if (text && einheitlich(*text)) return text;
    // The metric is whole, so on a display only a few toolkit units high it cannot express
    // the scale; the inverse itself can, while it stays above zero in six decimals.
    const float kehrwert =
        static_cast<float>(messung.Skala.Nenner) / static_cast<float>(messung.Skala.Zaehler);
    if (std::isfinite(kehrwert) && kehrwert > 0.0f) {
        std::optional<std::string> genau = sechsStellen(kehrwert);
        if (genau && *genau != "0.000000" && einheitlich(*genau)) return genau;
    }
    return std::nullopt;
}

std::int64_t Anzeige::UnskalierteHoehe(std::int64_t hoehe, const Faktor& faktor) {
    // With a dpi-based factor the product is exact and the division correctly rounded, so a
    // true half stays a half.
    const double quotient = static_cast<double>(hoehe) * faktor.Nenner / faktor.Zaehler;
    if (!std::isfinite(quotient) || !(quotient > 0)) return 0;
    const double gerundet = std::round(quotient);
    if (gerundet >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(gerundet);
}

std::string Anzeige::OhneAnzeigeMeldung(std::string_view programm) {
    return "Zeichenpult braucht für sein Fenster eine grafische Anzeige (X11 oder Wayland), "
           "es ist aber keine erreichbar: in einer Desktop-Sitzung starten oder ohne "
           "Bildschirm mit xvfb-run -a " +
           std::string(programm.empty() ? "zeichenpult" : programm);
}

}  // namespace zeichenpult
