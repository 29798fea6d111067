// What the display-scale layer does alike on every platform: the setting's text for a
// measurement, the inherited variables set aside for it, the lines start-up prints and the
// unscaled height.

#include "Anzeige.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Breitzahl.h"

namespace zeichenpult::intern {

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

Anzeige::Entscheidung Anzeige::Entscheiden(const Messen& messen, const Umgebung& umgebung) {
    Entscheidung e;
    if (!messen) return e;
    const Umgebung ohneBeiseite = [&e, &umgebung](const char* name) -> std::optional<std::string> {
        for (const Variable& v : e.Beiseite)
            if (v.Name == name) return std::nullopt;
        return umgebung(name);
    };
    const auto entscheiden = [&] {
        e.Werte = messen(ohneBeiseite);
        e.Text = e.Werte ? EinstellungsText(*e.Werte) : std::nullopt;
        return e.Text.has_value();
    };
    if (const std::optional<std::string> physisch = umgebung(PhysischeDpi);
        ToolkitGanzzahl(physisch, 0).value_or(0) > 0)
        e.Beiseite.push_back({PhysischeDpi, *physisch});
    const std::size_t immer = e.Beiseite.size();
    if (entscheiden() || !e.Werte) return e;
    // Each variable overrides the ones after it, and two of them may ask for the same scale:
    // they go one after the other until the scale that is left can be cancelled.
    for (const char* name : Skalenvariablen) {
        if (const std::optional<std::string> wert = umgebung(name)) {
            e.Beiseite.push_back({name, *wert});
            if (entscheiden()) break;
        }
    }
    if (!e.Text) return e;
    // Those that the scale does not need gone come back.
    for (std::size_t i = immer; i < e.Beiseite.size();) {
        const Variable v = e.Beiseite[i];
        e.Beiseite.erase(e.Beiseite.begin() + static_cast<std::ptrdiff_t>(i));
        if (entscheiden()) continue;
        e.Beiseite.insert(e.Beiseite.begin() + static_cast<std::ptrdiff_t>(i), v);
        ++i;
    }
    entscheiden();
    return e;
}

std::string Anzeige::BeiseiteMeldung(const std::vector<Variable>& beiseite) {
    // A value may hold anything; quoted, with control bytes escaped and cut short, it stays
    // one readable line.
    constexpr std::size_t hoechstens = 40;
    const auto zitiert = [](const std::string& wert) {
        std::string text = "\"";
        std::size_t laenge = wert.size();
        if (laenge > hoechstens) {
            laenge = hoechstens;
            // Not inside a UTF-8 sequence.
            while (laenge > 0 && (static_cast<unsigned char>(wert[laenge]) & 0xC0) == 0x80)
                --laenge;
        }
        for (std::size_t i = 0; i < laenge; ++i) {
            const auto c = static_cast<unsigned char>(wert[i]);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                constexpr char ziffern[] = "0123456789abcdef";
                text += "\\x";
                text += ziffern[c >> 4];
                text += ziffern[c & 0xF];
            } else {
                text += static_cast<char>(c);
            }
        }
        if (laenge < wert.size()) text += "...";
        return text + "\"";
    };
    std::string namen;
    for (std::size_t i = 0; i < beiseite.size(); ++i) {
        if (i > 0) namen += i + 1 < beiseite.size() ? ", " : " und ";
        namen += beiseite[i].Name + "=" + zitiert(beiseite[i].Wert);
    }
    const bool mehrere = beiseite.size() > 1;
    return "Zeichenpult: " + namen + (mehrere ? " bleiben" : " bleibt") +
           " unbeachtet, die Skalierung, die " + (mehrere ? "sie verlangen" : "es verlangt") +
           ", lässt sich nicht ausgleichen.";
}

std::string Anzeige::UnerreichbarMeldung(const Messung& messung, std::string_view plattform) {
    char zahl[32];
    const auto [ende, fehler] = std::to_chars(zahl, zahl + sizeof zahl, messung.Skala.Wert(),
                                              std::chars_format::general, 6);
    const std::string skala = fehler == std::errc{} ? std::string(zahl, ende) : "?";
    if (plattform == "xcb")
        return "Zeichenpult kann sein Fenster nicht zeigen: Xft.dpi der X-Anzeige verlangt eine "
               "Skalierung von " +
               skala +
               ", die sich nicht ausgleichen lässt. Xft.dpi auf einen üblichen Wert setzen "
               "(96 für 100 %, etwa mit xrdb) oder das Programm mit QT_FONT_DPI=96 starten.";
    return "Zeichenpult kann sein Fenster nicht zeigen: die Anzeige verlangt eine Skalierung von " +
           skala + ", die sich nicht ausgleichen lässt. Die Skalierung der Anzeige prüfen.";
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

void Anzeige::entferneEinstellung() { entferneVariable(Einstellung); }

}  // namespace zeichenpult::intern
