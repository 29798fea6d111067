// What the display-scale layer does alike on every platform: the setting's text for a
// measurement, the inherited variables set aside for it, the lines start-up prints and the
// unscaled height.

#include "plattform/Anzeige.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "modell/Breitzahl.h"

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

// A value may hold anything; quoted, with control bytes escaped and cut short, it stays one
// readable line.
std::string zitiert(const std::string& wert) {
    constexpr std::size_t hoechstens = 40;
    std::string text = "\"";
    std::size_t laenge = wert.size();
    if (laenge > hoechstens) {
        laenge = hoechstens;
        // Not inside a UTF-8 sequence.
        while (laenge > 0 && (static_cast<unsigned char>(wert[laenge]) & 0xC0) == 0x80) --laenge;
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

std::optional<std::pair<std::int64_t, std::int64_t>> Anzeige::Fenstergroesse(double einheit) {
    const auto seite = [einheit](int laenge) -> std::optional<std::int64_t> {
        const double gerundet = std::floor(laenge * einheit + 0.5);
        if (!std::isfinite(gerundet) || std::abs(gerundet) > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<std::int64_t>(gerundet);
    };
    const std::optional<std::int64_t> breite = seite(FensterBreite);
    const std::optional<std::int64_t> hoehe = seite(FensterHoehe);
    if (!breite || !hoehe) return std::nullopt;
    return std::pair{*breite, *hoehe};
}

namespace {

// The window's size in whole platform units, for a side of that many device pixels: the next
// whole number of units that holds it.
double zielEinheiten(int laenge, double plattformeinheit) {
    return std::ceil(laenge / plattformeinheit - 1e-9);
}

}  // namespace

bool Anzeige::FensterPasst(double einheit, double plattformeinheit) {
    if (!(plattformeinheit > 0) || !std::isfinite(plattformeinheit)) return false;
    const auto groesse = Fenstergroesse(einheit);
    return groesse &&
           static_cast<double>(groesse->first) == zielEinheiten(FensterBreite, plattformeinheit) &&
           static_cast<double>(groesse->second) == zielEinheiten(FensterHoehe, plattformeinheit);
}

std::optional<std::string> Anzeige::AusgleichsText(double skala, double plattformeinheit) {
    if (!(skala > 0) || !std::isfinite(skala) || !(plattformeinheit > 0) ||
        !std::isfinite(plattformeinheit))
        return std::nullopt;
    // The units per toolkit unit that give each side its size lie in a range; the window needs
    // both. An exact cancellation lies in it, or at its edge where a side is half a unit off.
    const double breite = zielEinheiten(FensterBreite, plattformeinheit);
    const double hoehe = zielEinheiten(FensterHoehe, plattformeinheit);
    const double unten = std::max((breite - 0.5) / FensterBreite, (hoehe - 0.5) / FensterHoehe);
    const double oben = std::min((breite + 0.5) / FensterBreite, (hoehe + 0.5) / FensterHoehe);
    const double ideal = std::clamp(1 / plattformeinheit, unten, oben);
    // The six-decimal settings nearest to it, nearest first.
    const double millionstel = std::round(ideal / skala * 1e6);
    if (!std::isfinite(millionstel) || millionstel > 1e15) return std::nullopt;
    for (const double schritt : {0.0, 1.0, -1.0, 2.0, -2.0}) {
        const double n = millionstel + schritt;
        if (n < 1) continue;
        char puffer[64];
        const auto [ende, fehler] =
            std::to_chars(puffer, puffer + sizeof puffer, n / 1e6, std::chars_format::fixed, 6);
        if (fehler != std::errc{}) continue;
        const std::string text(puffer, ende);
        const std::optional<double> wert = ToolkitZahl(text);
        if (wert && FensterPasst(*wert * skala, plattformeinheit)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> Anzeige::EinstellungsText(const Messung& messung) {
    // The toolkit's own scale in platform units; the measurement's is in device pixels.
    const double skala = messung.Skala.Wert() / messung.Plattformeinheit;
    std::optional<std::string> text = SkalierungsText(messung.Metrik, messung.Bereich);
    if (text) {
        const std::optional<double> wert = ToolkitZahl(*text);
        if (wert && FensterPasst(*wert * skala, messung.Plattformeinheit)) return text;
    }
    // The metric is whole, so on a display only a few toolkit units high, or one whose height
    // the scale does not divide, the quotient misses the scale by more than the window can take.
    return AusgleichsText(skala, messung.Plattformeinheit);
}

namespace {

// Written by start-up on the main thread before the toolkit starts, read there after it.
double letztePlattformeinheit = 1;

}  // namespace

double Anzeige::Plattformeinheit() { return letztePlattformeinheit; }

void Anzeige::merkePlattformeinheit(double einheit) {
    letztePlattformeinheit = einheit > 0 && std::isfinite(einheit) ? einheit : 1;
}

Anzeige::Nachpruefung Anzeige::Nachpruefen(double verhaeltnis, double plattformeinheit,
                                           const std::optional<std::string>& gesetzt) {
    Nachpruefung n;
    if (!(plattformeinheit > 0) || !std::isfinite(plattformeinheit)) plattformeinheit = 1;
    const double einheit = verhaeltnis / plattformeinheit;
    if (FensterPasst(einheit, plattformeinheit)) return n;
    n.Passt = false;
    // The toolkit multiplies its own scale by the setting it read; one it could not read
    // counts as none.
    double setzung = 1;
    if (gesetzt)
        if (const std::optional<double> wert = ToolkitZahl(*gesetzt);
            wert && std::isfinite(*wert) && *wert > 0)
            setzung = *wert;
    n.Skala = verhaeltnis / setzung;
    n.Text = AusgleichsText(einheit / setzung, plattformeinheit);
    return n;
}

std::string Anzeige::NachpruefungsMeldung(double skala, const Umgebung& umgebung) {
    std::vector<Variable> gesetzt;
    for (const char* name :
         {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_WAYLAND_FORCE_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        if (const std::optional<std::string> wert = umgebung(name))
            gesetzt.push_back({name, *wert});
    char zahl[32];
    const auto [ende, fehler] =
        std::to_chars(zahl, zahl + sizeof zahl, skala, std::chars_format::general, 6);
    const std::string text = fehler == std::errc{} ? std::string(zahl, ende) : "?";
    std::string wer = "die Anzeige verlangt";
    if (!gesetzt.empty()) {
        wer = "das Toolkit nimmt unter ";
        for (std::size_t i = 0; i < gesetzt.size(); ++i) {
            if (i > 0) wer += i + 1 < gesetzt.size() ? ", " : " und ";
            wer += gesetzt[i].Name + "=" + zitiert(gesetzt[i].Wert);
        }
    }
    return "Zeichenpult kann sein Fenster nicht zeigen: " + wer + " eine Skalierung von " + text +
           ", die sich nicht ausgleichen lässt.";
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
