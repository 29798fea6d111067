#include <zeichenpult/Anzeige.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <zeichenpult/Breitzahl.h>

namespace zeichenpult {

std::optional<std::string> Anzeige::SkalierungsText(std::int64_t metrik, const Grenzen& grenzen) {
    // The difference of two arbitrary 64-bit values needs the wider type.
    const Int128 hoehe = static_cast<Int128>(grenzen.Unten) - static_cast<Int128>(grenzen.Oben);
    if (hoehe == 0) return std::nullopt;
    const float skala = static_cast<float>(metrik) / static_cast<float>(hoehe);
    if (!std::isfinite(skala) || !(skala > 0.0f)) return std::nullopt;

    // Fixed notation with six decimals, as "%f" writes it, but independent of the C locale.
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, skala, std::chars_format::fixed, 6);
    if (fehler != std::errc{}) return std::nullopt;
    std::string text(puffer, ende);
    // A positive quotient below 0.0000005 is written as zero, which the toolkit does not ignore.
    if (text == "0.000000") return std::nullopt;
    return text;
}

std::optional<int> Anzeige::LeseDpi(std::string_view wert) {
    const auto leer = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!wert.empty() && leer(wert.front())) wert.remove_prefix(1);
    while (!wert.empty() && leer(wert.back())) wert.remove_suffix(1);
    if (!wert.empty() && wert.front() == '+') wert.remove_prefix(1);
    if (wert.empty()) return std::nullopt;
    const char* anfang = wert.data();
    const char* ende = wert.data() + wert.size();

    int ganz = 0;
    const auto ganzzahl = std::from_chars(anfang, ende, ganz);
    if (ganzzahl.ec == std::errc{} && ganzzahl.ptr == ende) return ganz;

    // Some desktops write the dpi with a fraction; the toolkit then rounds it.
    double zahl = 0;
    const auto dezimal = std::from_chars(anfang, ende, zahl, std::chars_format::general);
    if (dezimal.ec != std::errc{} || dezimal.ptr != ende || !std::isfinite(zahl))
        return std::nullopt;
    const double gerundet = zahl >= 0 ? std::floor(zahl + 0.5) : std::ceil(zahl - 0.5);
    if (gerundet > std::numeric_limits<int>::max() || gerundet < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(gerundet);
}

int Anzeige::XftDpi(std::string_view ressourcen) {
    constexpr std::string_view schluessel = "Xft.dpi:\t";
    std::optional<int> dpi;
    while (!ressourcen.empty()) {
        const std::size_t zeilenende = ressourcen.find('\n');
        const std::string_view zeile = ressourcen.substr(0, zeilenende);
        ressourcen.remove_prefix(zeilenende == std::string_view::npos ? ressourcen.size()
                                                                      : zeilenende + 1);
        if (zeile.substr(0, schluessel.size()) != schluessel) continue;
        // A later line replaces an earlier one only when its value reads as a number.
        if (const std::optional<int> wert = LeseDpi(zeile.substr(schluessel.size()))) dpi = wert;
    }
    return dpi && *dpi > 0 ? *dpi : 96;
}

std::int64_t Anzeige::UnskalierteHoehe(int hoehe, int dpi) {
    if (dpi <= 0) dpi = 96;
    // Fits easily: |hoehe| * 96 is below 2^38.
    const std::int64_t zaehler = static_cast<std::int64_t>(hoehe) * 96;
    std::int64_t quotient = zaehler / dpi;
    const std::int64_t rest = zaehler % dpi;
    if (2 * (rest < 0 ? -rest : rest) >= dpi) quotient += zaehler < 0 ? -1 : 1;
    return quotient;
}

void Anzeige::SetzeSkalierung() {
    const int metrik = GetSystemMetrics(1);
    const std::optional<Grenzen> grenzen = ErsteAnzeige();
    if (!grenzen) return;
    const std::optional<std::string> text = SkalierungsText(metrik, *grenzen);
    if (text) schreibeEinstellung(*text);
}

}  // namespace zeichenpult
