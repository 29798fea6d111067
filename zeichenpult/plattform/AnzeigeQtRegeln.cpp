// Qt 6.4's own rules, as pure functions: how it reads its variables and the X resources, the
// order in which it tries its platforms, and the scale it gives its first screen on X11 and on
// Wayland. The rest of the layer measures the display and follows these rules.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "modell/Breitzahl.h"
#include "plattform/Anzeige.h"

namespace zeichenpult::intern {

namespace {

bool istLeer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view ohneRand(std::string_view text) {
    while (!text.empty() && istLeer(text.front())) text.remove_prefix(1);
    while (!text.empty() && istLeer(text.back())) text.remove_suffix(1);
    return text;
}

// The toolkit's fuzzy equality of two factors.
bool ungefaehrGleich(double a, double b) {
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

// The next code point of UTF-8 text and its length in bytes; a byte that starts no valid
// sequence is U+FFFD, one byte long.
std::pair<char32_t, std::size_t> naechstesZeichen(std::string_view text) {
    const auto b = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char erstes = b(0);
    if (erstes < 0x80) return {erstes, 1};
    std::size_t laenge = 0;
    char32_t zeichen = 0;
    if (erstes >= 0xC2 && erstes <= 0xDF) {
        laenge = 2;
        zeichen = erstes & 0x1F;
    } else if (erstes >= 0xE0 && erstes <= 0xEF) {
        laenge = 3;
        zeichen = erstes & 0x0F;
    } else if (erstes >= 0xF0 && erstes <= 0xF4) {
        laenge = 4;
        zeichen = erstes & 0x07;
    } else {
        return {0xFFFD, 1};
    }
    if (text.size() < laenge) return {0xFFFD, 1};
    for (std::size_t i = 1; i < laenge; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {0xFFFD, 1};
        zeichen = (zeichen << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    if (zeichen < kleinste[laenge] || zeichen > 0x10FFFF ||
        (zeichen >= 0xD800 && zeichen <= 0xDFFF))
        return {0xFFFD, 1};
    return {zeichen, laenge};
}

// White space as the toolkit trims it: the ASCII controls for it, U+0085 and Unicode's
// separators.
bool istLeerzeichen(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::vector<std::string_view> teile(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    for (;;) {
        const std::size_t stelle = text.find(trenner);
        teile.push_back(text.substr(0, stelle));
        if (stelle == std::string_view::npos) return teile;
        text.remove_prefix(stelle + 1);
    }
}

}  // namespace

std::optional<int> Anzeige::ToolkitGanzzahl(const std::optional<std::string>& text, int basis) {
    if (!text) return std::nullopt;
    if (basis == 0 && text->size() > 13) return std::nullopt;
    const char* p = text->data();
    const char* const ende = p + text->size();
    while (p < ende && istLeer(*p)) ++p;
    const bool negativ = p < ende && *p == '-';
    if (p < ende && (*p == '-' || *p == '+')) ++p;
    if (basis == 0) {
        basis = 10;
        if (p < ende && *p == '0') {
            const char x = p + 1 < ende ? p[1] : '\0';
            if (x == 'x' || x == 'X') {
                basis = 16;
                p += 2;
            } else if (x == 'b' || x == 'B') {
                basis = 2;
                p += 2;
            } else {
                basis = 8;
            }
        }
    }
    // from_chars takes a sign itself; the toolkit allows only the one already read.
    if (p >= ende || *p == '-' || *p == '+') return std::nullopt;
    long long wert = 0;
    const auto [weiter, fehler] = std::from_chars(p, ende, wert, basis);
    if (fehler != std::errc{}) return std::nullopt;
    for (const char* rest = weiter; rest < ende; ++rest)
        if (!istLeer(*rest)) return std::nullopt;
    if (negativ) wert = -wert;
    if (wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(wert);
}

std::optional<double> Anzeige::ToolkitZahl(std::string_view text) {
    // The toolkit reads the text as UTF-16 and maps it to plain ASCII first, whatever the
    // process's locale: white space of any kind around it goes, the minus sign U+2212 counts as
    // "-", letters count in either case; anything else outside ASCII ends the number.
    std::string ascii;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto [zeichen, laenge] = naechstesZeichen(text.substr(i));
        i += laenge;
        if (zeichen == 0x2212)
            ascii += '-';
        else if (istLeerzeichen(zeichen))
            ascii += ' ';
        else if (zeichen >= 'A' && zeichen <= 'Z')
            ascii += static_cast<char>(zeichen - 'A' + 'a');
        else if (zeichen < 0x80)
            ascii += static_cast<char>(zeichen);
        else
            return std::nullopt;
    }
    std::string_view zahl = ascii;
    while (!zahl.empty() && zahl.front() == ' ') zahl.remove_prefix(1);
    while (!zahl.empty() && zahl.back() == ' ') zahl.remove_suffix(1);
    if (zahl == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (zahl == "inf" || zahl == "+inf") return std::numeric_limits<double>::infinity();
    if (zahl == "-inf") return -std::numeric_limits<double>::infinity();
    // A sign, digits with at most one point and at least one digit, then an exponent with
    // digits; from_chars alone would take other spellings of infinity and not-a-number.
    std::size_t p = 0;
    const auto ziffern = [&zahl, &p] {
        const std::size_t anfang = p;
        while (p < zahl.size() && zahl[p] >= '0' && zahl[p] <= '9') ++p;
        return p - anfang;
    };
    if (p < zahl.size() && (zahl[p] == '+' || zahl[p] == '-')) ++p;
    const std::size_t vorKomma = ziffern();
    std::size_t nachKomma = 0;
    if (p < zahl.size() && zahl[p] == '.') {
        ++p;
        nachKomma = ziffern();
    }
    if (vorKomma + nachKomma == 0) return std::nullopt;
    if (p < zahl.size() && zahl[p] == 'e') {
        ++p;
        if (p < zahl.size() && (zahl[p] == '+' || zahl[p] == '-')) ++p;
        if (ziffern() == 0) return std::nullopt;
    }
    if (p != zahl.size()) return std::nullopt;
    // from_chars takes no plus sign.
    if (zahl.front() == '+') zahl.remove_prefix(1);
    double wert = 0;
    const auto [weiter, fehler] =
        std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert, std::chars_format::general);
    // Beyond the range of a double either way, the toolkit rejects the number; a value that is
    // merely below the normal range still counts.
    if (fehler != std::errc{} || weiter != zahl.data() + zahl.size()) return std::nullopt;
    return wert;
}

std::optional<int> Anzeige::LeseDpi(std::string_view wert) {
    wert = ohneRand(wert);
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

Anzeige::Faktor Anzeige::ToolkitFaktor(double logischeDpi, std::string_view bildschirmName,
                                       const Umgebung& umgebung,
                                       const std::vector<std::string>& weitere) {
    // QT_SCREEN_SCALE_FACTORS: "1.5;2" by screen order or "NAME=1.5;..." by name; entries
    // that are no number above zero are dropped before counting. An entry counts only for a
    // screen that exists, and the toolkit consults the entries only once one of them gives an
    // existing screen a factor other than 1: "1;2" on a single screen leaves the dpi's scale.
    // The toolkit keeps a factor by the screen's name, so it holds for every screen so named.
    if (const std::optional<std::string> liste = umgebung("QT_SCREEN_SCALE_FACTORS")) {
        std::vector<std::string_view> namen{bildschirmName};
        namen.insert(namen.end(), weitere.begin(), weitere.end());
        std::optional<double> eigener;
        bool wirksam = false;
        std::size_t index = 0;
        for (const std::string_view eintrag : teile(*liste, ';')) {
            const std::size_t gleich = eintrag.rfind('=');
            const std::optional<double> faktor = ToolkitZahl(
                gleich == std::string_view::npos ? eintrag : eintrag.substr(gleich + 1));
            if (!faktor || !(*faktor > 0)) continue;
            std::optional<std::size_t> ziel;
            if (gleich == std::string_view::npos) {
                if (index < namen.size()) ziel = index;
            } else {
                const auto gefunden =
                    std::find(namen.begin(), namen.end(), eintrag.substr(0, gleich));
                if (gefunden != namen.end())
                    ziel = static_cast<std::size_t>(gefunden - namen.begin());
            }
            ++index;
            if (!ziel) continue;
            if (!ungefaehrGleich(*faktor, 1)) wirksam = true;
            // A screen without a name keeps its factor for itself.
            if (*ziel == 0 || (!bildschirmName.empty() && namen[*ziel] == bildschirmName))
                eigener = faktor;
        }
        if (wirksam && eigener) return Faktor{*eigener, 1};
    }

    const std::optional<int> hochskaliert =
        ToolkitGanzzahl(umgebung("QT_ENABLE_HIGHDPI_SCALING"), 0);
    if (hochskaliert && *hochskaliert <= 0) return Faktor{};

    const int schriftDpi = ToolkitGanzzahl(umgebung("QT_FONT_DPI"), 0).value_or(0);
    const double dpi = schriftDpi > 0 ? schriftDpi : logischeDpi;
    const double roh = dpi / 96;
    if (!std::isfinite(roh) || !(roh > 1)) return Faktor{};

    const std::string regel = umgebung("QT_SCALE_FACTOR_ROUNDING_POLICY").value_or("");
    double gerundet = 0;
    if (regel == "Round")
        gerundet = std::floor(roh + 0.5);
    else if (regel == "Ceil")
        gerundet = std::ceil(roh);
    else if (regel == "Floor")
        gerundet = std::floor(roh);
    else if (regel == "RoundPreferFloor")
        gerundet = roh - std::floor(roh) < 0.75 ? std::floor(roh) : std::ceil(roh);
    else
        return Faktor{dpi, 96};  // PassThrough, the default; the toolkit ignores unknown names
    return Faktor{std::max(gerundet, 1.0), 1};
}

Anzeige::Messung Anzeige::BildschirmMessung(const Grenzen& grenzen, std::string_view name, int dpi,
                                            const Umgebung& umgebung,
                                            const std::vector<std::string>& weitere) {
    const Faktor toolkit = ToolkitFaktor(dpi, name, umgebung, weitere);
    Messung messung;
    // Any two 64-bit bounds: the difference needs the wider type.
    const std::int64_t hoehe =
        geklemmt(static_cast<Int128>(grenzen.Unten) - static_cast<Int128>(grenzen.Oben));
    messung.Metrik = UnskalierteHoehe(hoehe, toolkit);
    messung.Bereich = grenzen;
    messung.Skala = toolkit;
    return messung;
}

std::vector<std::string> Anzeige::Plattformfolge(const Umgebung& umgebung) {
    std::vector<std::string> folge;
    if (const std::optional<std::string> gewaehlt = umgebung("QT_QPA_PLATFORM");
        gewaehlt && !gewaehlt->empty()) {
        for (const std::string_view eintrag : teile(*gewaehlt, ';'))
            if (!eintrag.empty()) folge.emplace_back(eintrag);
        return folge;
    }
    // Wayland goes first for a Wayland session, even when an X display is set as well; xcb
    // comes next, whether DISPLAY names it or it is the toolkit's default.
    if (umgebung("WAYLAND_DISPLAY") || umgebung("XDG_SESSION_TYPE") == "wayland")
        folge.emplace_back("wayland");
    folge.emplace_back("xcb");
    return folge;
}

std::string Anzeige::Plattformname(std::string_view eintrag) {
    // The toolkit reads "name:arguments", skipping empty parts, and lower-cases the name.
    std::string name;
    for (const std::string_view teil : teile(eintrag, ':'))
        if (!teil.empty()) {
            name = teil;
            break;
        }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::optional<Anzeige::Messung> Anzeige::WaylandMessung(const WaylandAusgabe& ausgabe,
                                                        const Umgebung& umgebung) {
    if (ausgabe.Breite <= 0 || ausgabe.Hoehe <= 0 || ausgabe.Skala <= 0) return std::nullopt;
    // Odd transforms turn the output by a quarter.
    const bool gedreht = (ausgabe.Transformation & 1) != 0;
    const std::int64_t breite = gedreht ? ausgabe.Hoehe : ausgabe.Breite;
    const std::int64_t hoehe = gedreht ? ausgabe.Breite : ausgabe.Hoehe;
    const auto logisch = [&](const std::optional<std::int32_t>& angabe, std::int64_t geraet) {
        if (angabe && *angabe > 0) return static_cast<std::int64_t>(*angabe);
        return UnskalierteHoehe(geraet, Faktor{static_cast<double>(ausgabe.Skala), 1});
    };
    const std::int64_t logischeBreite = logisch(ausgabe.LogischeBreite, breite);
    const std::int64_t logischeHoehe = logisch(ausgabe.LogischeHoehe, hoehe);
    if (logischeHoehe <= 0) return std::nullopt;

    // The toolkit's Wayland screens report 96 dpi unless QT_WAYLAND_FORCE_DPI says otherwise;
    // its "physical" takes the logical width over the output's millimetres (100 dpi unknown).
    double dpi = 96;
    const std::optional<std::string> erzwungen = umgebung("QT_WAYLAND_FORCE_DPI");
    if (erzwungen == "physical")
        dpi = ausgabe.BreiteMm > 0 ? 25.4 * static_cast<double>(logischeBreite) / ausgabe.BreiteMm
                                   : 100;
    else if (const int wert = ToolkitGanzzahl(erzwungen, 10).value_or(0); wert != 0)
        dpi = wert;
    const Faktor toolkit = ToolkitFaktor(dpi, ausgabe.Name, umgebung);

    // The compositor shows a logical unit as hoehe / logischeHoehe device pixels.
    Messung messung;
    messung.Metrik = UnskalierteHoehe(logischeHoehe, toolkit);
    messung.Bereich = Grenzen{ausgabe.X, ausgabe.Y, ausgabe.X + breite, ausgabe.Y + hoehe};
    messung.Skala = Faktor{toolkit.Zaehler * static_cast<double>(hoehe),
                           toolkit.Nenner * static_cast<double>(logischeHoehe)};
    messung.Plattformeinheit = static_cast<double>(hoehe) / static_cast<double>(logischeHoehe);
    return messung;
}

}  // namespace zeichenpult::intern
