// The display queries on X11, through Xlib and XRandR.

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Anzeige.h"

namespace zeichenpult::intern {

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

// Display 0 with the name the toolkit gives its screen.
struct Bildschirm {
    Anzeige::Grenzen Grenzen;
    std::string Name;
    // The names of the toolkit's other screens, in its order.
    std::vector<std::string> Weitere;
};

int xftDpi(Display* anzeige) {
    // The resource string as the server held it when the connection was opened.
    const char* ressourcen = XResourceManagerString(anzeige);
    return Anzeige::XftDpi(ressourcen != nullptr ? ressourcen : "");
}

std::string atomName(Display* anzeige, Atom atom) {
    char* name = atom != None ? XGetAtomName(anzeige, atom) : nullptr;
    if (name == nullptr) return {};
    std::string text(name);
    XFree(name);
    return text;
}

std::optional<Bildschirm> ersterMonitor(Display* anzeige, Window wurzel) {
    int anzahl = 0;
    XRRMonitorInfo* monitore = XRRGetMonitors(anzeige, wurzel, True, &anzahl);
    std::optional<Bildschirm> bildschirm;
    if (monitore != nullptr && anzahl > 0 && !xFehler) {
        const XRRMonitorInfo& m = monitore[0];
        bildschirm =
            Bildschirm{{m.x, m.y, std::int64_t{m.x} + m.width, std::int64_t{m.y} + m.height},
                       atomName(anzeige, m.name),
                       {}};
        for (int i = 1; i < anzahl; ++i)
            bildschirm->Weitere.push_back(atomName(anzeige, monitore[i].name));
    }
    if (monitore != nullptr) XRRFreeMonitors(monitore);
    return bildschirm;
}

std::optional<Bildschirm> ersteCrtc(Display* anzeige, Window wurzel, bool aktuell) {
    XRRScreenResources* ressourcen = aktuell ? XRRGetScreenResourcesCurrent(anzeige, wurzel)
                                             : XRRGetScreenResources(anzeige, wurzel);
    if (ressourcen == nullptr) return std::nullopt;
    std::optional<Bildschirm> bildschirm;
    for (int i = 0; i < ressourcen->ncrtc && !xFehler; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(anzeige, ressourcen, ressourcen->crtcs[i]);
        if (crtc == nullptr) continue;
        // A CRTC without a mode drives no display.
        if (crtc->mode != None) {
            // The toolkit names such a screen after its output.
            std::string name;
            if (crtc->noutput > 0)
                if (XRROutputInfo* ausgang =
                        XRRGetOutputInfo(anzeige, ressourcen, crtc->outputs[0])) {
                    name.assign(ausgang->name, static_cast<std::size_t>(ausgang->nameLen));
                    XRRFreeOutputInfo(ausgang);
                }
            if (!bildschirm)
                bildschirm = Bildschirm{{crtc->x, crtc->y, std::int64_t{crtc->x} + crtc->width,
                                         std::int64_t{crtc->y} + crtc->height},
                                        name,
                                        {}};
            else
                bildschirm->Weitere.push_back(name);
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(ressourcen);
    return bildschirm;
}

// Display 0 is the first XRandR monitor; the server lists the primary monitor first. Without
// XRandR, or when it names no display, the X screen is the only display there is, as for the
// toolkit.
Bildschirm ersteAnzeige(Display* anzeige) {
    int ereignisBasis = 0;
    int fehlerBasis = 0;
    int major = 0;
    int minor = 0;
    // The core protocol answers first: the XRandR library keeps a record per connection on a
    // server without the extension and never frees it.
    int opcode = 0;
    if (XQueryExtension(anzeige, "RANDR", &opcode, &ereignisBasis, &fehlerBasis) &&
        XRRQueryExtension(anzeige, &ereignisBasis, &fehlerBasis) &&
        XRRQueryVersion(anzeige, &major, &minor)) {
        const int version = major * 100 + minor;
        const Window wurzel = DefaultRootWindow(anzeige);
        // Monitors exist from version 1.5 on, CRTCs from 1.2; the current configuration
        // without probing the outputs from 1.3.
        if (version >= 105)
            if (auto bildschirm = ersterMonitor(anzeige, wurzel)) return *bildschirm;
        if (version >= 102)
            if (auto bildschirm = ersteCrtc(anzeige, wurzel, version >= 103)) return *bildschirm;
    }
    const int nummer = DefaultScreen(anzeige);
    // The toolkit's name for such a screen: the display name without its screen part, a
    // point and the screen number.
    std::string name = DisplayString(anzeige);
    const std::size_t punkt = name.rfind('.');
    if (punkt != std::string::npos) name.resize(punkt);
    name += "." + std::to_string(nummer);
    return Bildschirm{
        {0, 0, DisplayWidth(anzeige, nummer), DisplayHeight(anzeige, nummer)}, name, {}};
}

}  // namespace

Anzeige::Befund Anzeige::X11Befund(const Umgebung& umgebung) {
    XVerbindung x;
    if (x.anzeige == nullptr) return {};
    // The display 0's own height, not the X screen's: the screen spans all monitors, and a
    // quotient with another monitor's height than display 0's would scale the window wrongly.
    const Bildschirm bildschirm = ersteAnzeige(x.anzeige);
    const int dpi = xftDpi(x.anzeige);
    Befund befund;
    befund.Verbunden = true;
    befund.Neu = [bildschirm, dpi](const Umgebung& variablen) -> std::optional<Messung> {
        return BildschirmMessung(bildschirm.Grenzen, bildschirm.Name, dpi, variablen,
                                 bildschirm.Weitere);
    };
    befund.Werte = befund.Neu(umgebung);
    return befund;
}

int GetSystemMetrics(int index) {
    if (index != 1) return 0;
    const Anzeige::Befund befund = Anzeige::X11Befund(&Anzeige::Prozessumgebung);
    if (!befund.Werte) return 0;
    const std::int64_t metrik = befund.Werte->Metrik;
    if (metrik > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(metrik);
}

std::optional<Anzeige::Grenzen> Anzeige::ErsteAnzeige() {
    XVerbindung x;
    if (x.anzeige == nullptr) return std::nullopt;
    return ersteAnzeige(x.anzeige).Grenzen;
}

}  // namespace zeichenpult::intern
