#include "Anzeige.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "Geo.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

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

#ifdef _WIN32

namespace {

using GetSystemMetricsFunktion = int(WINAPI*)(int);

// The system library and its function, resolved when the metric is first asked for.
HMODULE user32 = nullptr;
GetSystemMetricsFunktion getSystemMetrics = nullptr;

GetSystemMetricsFunktion systemMetrikFunktion() {
    // A function-local static makes the first use safe from any thread.
    static const bool aufgeloest = [] {
        user32 = LoadLibraryW(L"User32.dll");
        if (user32 != nullptr) {
            const FARPROC adresse = GetProcAddress(user32, "GetSystemMetrics");
            // The detour through a parameterless function pointer is the sanctioned way to
            // change a function pointer's type.
            getSystemMetrics = reinterpret_cast<GetSystemMetricsFunktion>(
                reinterpret_cast<void (*)()>(adresse));
        }
        return true;
    }();
    static_cast<void>(aufgeloest);
    return getSystemMetrics;
}

BOOL CALLBACK merkeErstenMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM daten) {
    *reinterpret_cast<HMONITOR*>(daten) = monitor;
    return FALSE;  // Only the first display is wanted.
}

}  // namespace

int GetSystemMetrics(int index) {
    const GetSystemMetricsFunktion funktion = systemMetrikFunktion();
    if (funktion == nullptr) return 0;
    return funktion(index);
}

std::optional<Anzeige::Grenzen> Anzeige::ErsteAnzeige() {
    HMONITOR erster = nullptr;
    EnumDisplayMonitors(nullptr, nullptr, merkeErstenMonitor, reinterpret_cast<LPARAM>(&erster));
    if (erster == nullptr) return std::nullopt;

    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(erster, &info)) return std::nullopt;

    // The current mode gives real pixels even to a process the system scales.
    DEVMODEW modus{};
    modus.dmSize = sizeof modus;
    constexpr DWORD benoetigt = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &modus) &&
        (modus.dmFields & benoetigt) == benoetigt) {
        const std::int64_t links = modus.dmPosition.x;
        const std::int64_t oben = modus.dmPosition.y;
        return Grenzen{links, oben, links + modus.dmPelsWidth, oben + modus.dmPelsHeight};
    }
    const RECT& r = info.rcMonitor;
    return Grenzen{r.left, r.top, r.right, r.bottom};
}

namespace {
void schreibeEinstellung(const std::string& text) {
    // _putenv_s updates both the C runtime's copy, which the toolkit reads, and the process's.
    _putenv_s(Anzeige::Einstellung, text.c_str());
}
}  // namespace

#else

namespace {

// Xlib's default handler ends the process on a protocol error; during the queries an error
// only means that the answer is missing.
bool xFehler = false;

int merkeXFehler(Display*, XErrorEvent*) {
    xFehler = true;
    return 0;
}

// One connection to the default display for the queries, closed again afterwards.
class XVerbindung {
public:
    XVerbindung() {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') return;
        anzeige = XOpenDisplay(nullptr);
        if (anzeige != nullptr) {
            xFehler = false;
            vorheriger = XSetErrorHandler(merkeXFehler);
        }
    }
    ~XVerbindung() {
        if (anzeige == nullptr) return;
        XSync(anzeige, False);
        XCloseDisplay(anzeige);
        XSetErrorHandler(vorheriger);
    }
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;

    Display* anzeige = nullptr;

private:
    XErrorHandler vorheriger = nullptr;
};

int xftDpi(Display* anzeige) {
    // The resource string as the server held it when the connection was opened.
    const char* ressourcen = XResourceManagerString(anzeige);
    return Anzeige::XftDpi(ressourcen != nullptr ? ressourcen : "");
}

std::optional<Anzeige::Grenzen> ersterMonitor(Display* anzeige, Window wurzel) {
    int anzahl = 0;
    XRRMonitorInfo* monitore = XRRGetMonitors(anzeige, wurzel, True, &anzahl);
    std::optional<Anzeige::Grenzen> grenzen;
    if (monitore != nullptr && anzahl > 0 && !xFehler) {
        const XRRMonitorInfo& m = monitore[0];
        grenzen = Anzeige::Grenzen{m.x, m.y, std::int64_t{m.x} + m.width,
                                   std::int64_t{m.y} + m.height};
    }
    if (monitore != nullptr) XRRFreeMonitors(monitore);
    return grenzen;
}

std::optional<Anzeige::Grenzen> ersteCrtc(Display* anzeige, Window wurzel, bool aktuell) {
    XRRScreenResources* ressourcen = aktuell ? XRRGetScreenResourcesCurrent(anzeige, wurzel)
                                             : XRRGetScreenResources(anzeige, wurzel);
    if (ressourcen == nullptr) return std::nullopt;
    std::optional<Anzeige::Grenzen> grenzen;
    for (int i = 0; i < ressourcen->ncrtc && !grenzen && !xFehler; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(anzeige, ressourcen, ressourcen->crtcs[i]);
        if (crtc == nullptr) continue;
        // A CRTC without a mode drives no display.
        if (crtc->mode != None)
            grenzen = Anzeige::Grenzen{crtc->x, crtc->y, std::int64_t{crtc->x} + crtc->width,
                                       std::int64_t{crtc->y} + crtc->height};
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(ressourcen);
    return grenzen;
}

// Display 0 is the first XRandR monitor; the server lists the primary monitor first.
std::optional<Anzeige::Grenzen> ersteAnzeige(Display* anzeige) {
    int ereignisBasis = 0;
    int fehlerBasis = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(anzeige, &ereignisBasis, &fehlerBasis) ||
        !XRRQueryVersion(anzeige, &major, &minor))
        return std::nullopt;
    const int version = major * 100 + minor;
    const Window wurzel = DefaultRootWindow(anzeige);
    // Monitors exist from version 1.5 on, CRTCs from 1.2; the current configuration without
    // probing the outputs from 1.3.
    if (version >= 105)
        if (auto grenzen = ersterMonitor(anzeige, wurzel)) return grenzen;
    if (version >= 102) return ersteCrtc(anzeige, wurzel, version >= 103);
    return std::nullopt;
}

}  // namespace

int GetSystemMetrics(int index) {
    if (index != 1) return 0;
    XVerbindung x;
    if (x.anzeige == nullptr) return 0;
    // The primary display's height, not the X screen's: the screen spans all monitors, and a
    // quotient with another monitor's height than display 0's would scale the window wrongly.
    // Without XRandR the screen is the only display there is.
    std::int64_t hoehe = DisplayHeight(x.anzeige, DefaultScreen(x.anzeige));
    if (const std::optional<Anzeige::Grenzen> grenzen = ersteAnzeige(x.anzeige))
        hoehe = grenzen->Unten - grenzen->Oben;
    if (hoehe > std::numeric_limits<int>::max() || hoehe < 0) return 0;
    const std::int64_t metrik =
        Anzeige::UnskalierteHoehe(static_cast<int>(hoehe), xftDpi(x.anzeige));
    if (metrik > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(metrik);
}

std::optional<Anzeige::Grenzen> Anzeige::ErsteAnzeige() {
    XVerbindung x;
    if (x.anzeige == nullptr) return std::nullopt;
    return ersteAnzeige(x.anzeige);
}

namespace {
void schreibeEinstellung(const std::string& text) {
    setenv(Anzeige::Einstellung, text.c_str(), 1);
}
}  // namespace

#endif

void Anzeige::SetzeSkalierung() {
    const int metrik = GetSystemMetrics(1);
    const std::optional<Grenzen> grenzen = ErsteAnzeige();
    if (!grenzen) return;
    const std::optional<std::string> text = SkalierungsText(metrik, *grenzen);
    if (text) schreibeEinstellung(*text);
}

}  // namespace zeichenpult
