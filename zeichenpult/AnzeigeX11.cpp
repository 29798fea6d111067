// The display queries on X11, through Xlib and XRandR.

#include <zeichenpult/Anzeige.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace zeichenpult {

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

void Anzeige::schreibeEinstellung(const std::string& text) {
    setenv(Einstellung, text.c_str(), 1);
}

}  // namespace zeichenpult
