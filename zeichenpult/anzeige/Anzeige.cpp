#include "Anzeige.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "Breitzahl.h"

namespace zeichenpult {

namespace {

bool istLeer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view ohneRand(std::string_view text) {
    while (!text.empty() && istLeer(text.front())) text.remove_prefix(1);
    while (!text.empty() && istLeer(text.back())) text.remove_suffix(1);
    return text;
}

// Fixed notation with six decimals, as "%f" writes it, but independent of the C locale.
std::optional<std::string> sechsStellen(float wert) {
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 6);
    if (fehler != std::errc{}) return std::nullopt;
    return std::string(puffer, ende);
}

// An integer as the toolkit reads its variables: blanks before, an optional sign, then digits
// in base 10, or with base 0 also "0x" hexadecimal, "0b" binary and "0" octal, blanks after;
// the value must fit an int. The toolkit looks at no variable text longer than 13 characters.
std::optional<int> toolkitGanzzahl(const std::optional<std::string>& text, int basis) {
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

// A floating-point number as the toolkit reads one (C locale): blanks around it, an optional
// sign, digits with an optional point and exponent, or the words "nan" and "inf".
std::optional<double> toolkitZahl(std::string_view text) {
    text = ohneRand(text);
    if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf" || text == "+inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // from_chars would also take other spellings of infinity and NaN.
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
            return std::nullopt;
    double wert = 0;
    const auto [weiter, fehler] =
        std::from_chars(text.data(), text.data() + text.size(), wert, std::chars_format::general);
    if (fehler != std::errc{} || weiter != text.data() + text.size()) return std::nullopt;
    return wert;
}

// The toolkit's fuzzy equality of two factors.
bool ungefaehrGleich(double a, double b) {
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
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
        const std::optional<double> wert = toolkitZahl(text);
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
        toolkitGanzzahl(physisch, 0).value_or(0) > 0)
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
                                       const Umgebung& umgebung) {
    // QT_SCREEN_SCALE_FACTORS: "1.5;2" by screen order or "NAME=1.5;..." by name; entries
    // that are no number above zero are dropped before counting. The toolkit consults them
    // only once some factor differs from 1.
    if (const std::optional<std::string> liste = umgebung("QT_SCREEN_SCALE_FACTORS")) {
        std::optional<double> eigener;
        bool wirksam = false;
        int index = -1;
        for (const std::string_view eintrag : teile(*liste, ';')) {
            const std::size_t gleich = eintrag.rfind('=');
            const std::optional<double> faktor = toolkitZahl(
                gleich == std::string_view::npos ? eintrag : eintrag.substr(gleich + 1));
            if (!faktor || !(*faktor > 0)) continue;
            ++index;
            if (!ungefaehrGleich(*faktor, 1)) wirksam = true;
            if (gleich == std::string_view::npos ? index == 0
                                                 : eintrag.substr(0, gleich) == bildschirmName)
                eigener = faktor;
        }
        if (wirksam && eigener) return Faktor{*eigener, 1};
    }

    const std::optional<int> hochskaliert =
        toolkitGanzzahl(umgebung("QT_ENABLE_HIGHDPI_SCALING"), 0);
    if (hochskaliert && *hochskaliert <= 0) return Faktor{};

    const int schriftDpi = toolkitGanzzahl(umgebung("QT_FONT_DPI"), 0).value_or(0);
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
                                            const Umgebung& umgebung) {
    const Faktor toolkit = ToolkitFaktor(dpi, name, umgebung);
    Messung messung;
    // Any two 64-bit bounds: the difference needs the wider type.
    const std::int64_t hoehe =
        geklemmt(static_cast<Int128>(grenzen.Unten) - static_cast<Int128>(grenzen.Oben));
    messung.Metrik = UnskalierteHoehe(hoehe, toolkit);
    messung.Bereich = grenzen;
    messung.Skala = toolkit;
    return messung;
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
    else if (const int wert = toolkitGanzzahl(erzwungen, 10).value_or(0); wert != 0)
        dpi = wert;
    const Faktor toolkit = ToolkitFaktor(dpi, ausgabe.Name, umgebung);

    // The compositor shows a logical unit as hoehe / logischeHoehe device pixels.
    Messung messung;
    messung.Metrik = UnskalierteHoehe(logischeHoehe, toolkit);
    messung.Bereich = Grenzen{ausgabe.X, ausgabe.Y, ausgabe.X + breite, ausgabe.Y + hoehe};
    messung.Skala = Faktor{toolkit.Zaehler * static_cast<double>(hoehe),
                           toolkit.Nenner * static_cast<double>(logischeHoehe)};
    return messung;
}

std::string Anzeige::OhneAnzeigeMeldung(std::string_view programm) {
    return "Zeichenpult braucht für sein Fenster eine grafische Anzeige (X11 oder Wayland), "
           "es ist aber keine erreichbar: in einer Desktop-Sitzung starten oder ohne "
           "Bildschirm mit xvfb-run -a " +
           std::string(programm.empty() ? "zeichenpult" : programm);
}

Anzeige::Ergebnis Anzeige::SetzeSkalierung(const PluginPruefung& pluginVorhanden,
                                           const Meldung& melden) {
#ifdef _WIN32
    static_cast<void>(pluginVorhanden);
    static_cast<void>(melden);
    const int metrik = GetSystemMetrics(1);
    if (const std::optional<Grenzen> grenzen = ErsteAnzeige())
        if (const std::optional<std::string> text = SkalierungsText(metrik, *grenzen)) {
            schreibeEinstellung(*text);
            return Ergebnis::Geschrieben;
        }
    entferneEinstellung();
    return Ergebnis::Entfernt;
#else
    const Umgebung umgebung = &Prozessumgebung;
    bool beurteilt = false;
    for (const std::string& eintrag : Plattformfolge(umgebung)) {
        // The toolkit reads "name:arguments", skipping empty parts, and lower-cases the name.
        std::string name;
        for (const std::string_view teil : teile(eintrag, ':'))
            if (!teil.empty()) {
                name = teil;
                break;
            }
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.empty() || (pluginVorhanden && !pluginVorhanden(name))) continue;

        Befund befund;
        if (name == "xcb") {
            befund = X11Befund(umgebung);
        } else if (name.starts_with("wayland")) {
            befund = WaylandBefund(umgebung);
        } else {
            // offscreen, minimal, vnc and the like: no display to ask, the toolkit's scale holds.
            entferneEinstellung();
            return Ergebnis::Entfernt;
        }
        beurteilt = true;
        // The toolkit goes on with the next platform when it cannot connect.
        if (!befund.Verbunden) continue;
        const Entscheidung entscheidung = Entscheiden(befund.Neu, umgebung);
        entferneEinstellung();
        if (entscheidung.Text) {
            for (const Variable& v : entscheidung.Beiseite) entferneVariable(v.Name);
            if (!entscheidung.Beiseite.empty() && melden)
                melden(BeiseiteMeldung(entscheidung.Beiseite));
            schreibeEinstellung(*entscheidung.Text);
            return Ergebnis::Geschrieben;
        }
        if (entscheidung.Werte) {
            if (melden) melden(UnerreichbarMeldung(*entscheidung.Werte, name));
            return Ergebnis::Unerreichbar;
        }
        return Ergebnis::Entfernt;
    }
    entferneEinstellung();
    return beurteilt ? Ergebnis::KeineAnzeige : Ergebnis::Entfernt;
#endif
}

void Anzeige::entferneEinstellung() { entferneVariable(Einstellung); }

void Anzeige::entferneVariable(const std::string& name) {
#ifdef _WIN32
    // An empty value removes the variable from both the C runtime's and the process's copy.
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

}  // namespace zeichenpult
