// The display queries on Wayland, through the client library: the first output's mode and
// scale (wl_output) and, where the compositor offers it, its logical size (xdg-output).

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "plattform/Anzeige.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace zeichenpult::intern {

namespace {

// Gathers what the compositor reports while ErsteWaylandAusgabe runs. Its address goes to each
// listener as user data, so it must stay in place until the last round trip is over. The
// registry's globals fill in the proxies, and the events of those proxies then fill in the values.
struct Sammlung {
    wl_output* Ausgang = nullptr;
    std::uint32_t AusgangName = 0;
    zxdg_output_manager_v1* Verwalter = nullptr;
    std::uint32_t VerwalterVersion = 0;
    Anzeige::WaylandAusgabe Werte;
    bool ModusBekannt = false;
    // Stays empty until a name event arrives, so an output that was never named differs from one
    // with an empty name.
    std::optional<std::string> XdgName;
};

void geometrie(void* daten, wl_output*, std::int32_t x, std::int32_t y, std::int32_t breiteMm,
               std::int32_t, std::int32_t, const char*, const char*, std::int32_t transformation) {
    auto& s = *static_cast<Sammlung*>(daten);
    s.Werte.X = x;
    s.Werte.Y = y;
    s.Werte.BreiteMm = breiteMm;
    s.Werte.Transformation = transformation;
}

void modus(void* daten, wl_output*, std::uint32_t merkmale, std::int32_t breite, std::int32_t hoehe,
           std::int32_t) {
    auto& s = *static_cast<Sammlung*>(daten);
    // An output may announce several modes; only the one flagged as current describes the picture
    // on show.
    if ((merkmale & WL_OUTPUT_MODE_CURRENT) == 0) return;
    s.Werte.Breite = breite;
    s.Werte.Hoehe = hoehe;
    s.ModusBekannt = true;
}

// Needs no action, since the round trips already mark the point where the pending events are in.
void fertig(void*, wl_output*) {}

void skala(void* daten, wl_output*, std::int32_t faktor) {
    static_cast<Sammlung*>(daten)->Werte.Skala = faktor;
}

// Name and description events begin with wl_output version 4, while the output is bound at version
// 2 at most; the two handlers just fill their slots.
void ausgangsname(void*, wl_output*, const char*) {}
void ausgangsbeschreibung(void*, wl_output*, const char*) {}

// The library picks the handler by the event's position, so the order must match the protocol's.
const wl_output_listener ausgangsHoerer = {geometrie, modus,        fertig,
                                           skala,     ausgangsname, ausgangsbeschreibung};

void logischeLage(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}

// The size in compositor units, after scaling and rotation: a 3840x2160 mode shown at 1.5 arrives
// here as 2560x1440.
void logischeGroesse(void* daten, zxdg_output_v1*, std::int32_t breite, std::int32_t hoehe) {
    auto& s = *static_cast<Sammlung*>(daten);
    s.Werte.LogischeBreite = breite;
    s.Werte.LogischeHoehe = hoehe;
}

void xdgFertig(void*, zxdg_output_v1*) {}

// The text is only lent for the duration of the call; the assignment copies it.
void xdgName(void* daten, zxdg_output_v1*, const char* name) {
    static_cast<Sammlung*>(daten)->XdgName = name;
}

void xdgBeschreibung(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener xdgHoerer = {logischeLage, logischeGroesse, xdgFertig, xdgName,
                                           xdgBeschreibung};

void global(void* daten, wl_registry* registry, std::uint32_t name, const char* schnittstelle,
            std::uint32_t version) {
    auto& s = *static_cast<Sammlung*>(daten);
    if (std::strcmp(schnittstelle, wl_output_interface.name) == 0 && s.Ausgang == nullptr) {
        // The first output announced becomes the toolkit's first screen. Version 2 brings the
        // scale, as the toolkit binds it.
        s.Ausgang = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface,
                                                             std::min<std::uint32_t>(version, 2)));
        s.AusgangName = name;
        // Added before control returns to the dispatcher, so the events that answer the bind find
        // their handlers in the next round trip.
        wl_output_add_listener(s.Ausgang, &ausgangsHoerer, &s);
    } else if (std::strcmp(schnittstelle, zxdg_output_manager_v1_interface.name) == 0 &&
               s.Verwalter == nullptr) {
        // Binding above the announced version is a protocol error, hence the minimum: an offer of
        // 1 stays 1, an offer of 4 becomes 3.
        s.VerwalterVersion = std::min<std::uint32_t>(version, 3);
        s.Verwalter = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry, name, &zxdg_output_manager_v1_interface, s.VerwalterVersion));
    }
}

void globalEntfernt(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryHoerer = {global, globalEntfernt};

}  // namespace

std::optional<Anzeige::WaylandAusgabe> Anzeige::ErsteWaylandAusgabe(bool* verbunden) {
    if (verbunden != nullptr) *verbunden = false;
    // A socket handed over in WAYLAND_SOCKET can be connected once only, and that once belongs
    // to the toolkit.
    if (std::getenv("WAYLAND_SOCKET") != nullptr) {
        // Reports a connection although nothing was measured, so the caller can tell this from
        // having no compositor.
        if (verbunden != nullptr) *verbunden = true;
        return std::nullopt;
    }
    wl_display* anzeige = wl_display_connect(nullptr);
    if (anzeige == nullptr) return std::nullopt;
    if (verbunden != nullptr) *verbunden = true;

    Sammlung s;
    wl_registry* registry = wl_display_get_registry(anzeige);
    wl_registry_add_listener(registry, &registryHoerer, &s);
    // The first round trip brings the globals, the second the output's events.
    bool ok = wl_display_roundtrip(anzeige) >= 0 && wl_display_roundtrip(anzeige) >= 0;
    zxdg_output_v1* xdg = nullptr;
    // Checked only after the globals are in, because the manager may be announced before or after
    // the output.
    if (ok && s.Ausgang != nullptr && s.Verwalter != nullptr) {
        xdg = zxdg_output_manager_v1_get_xdg_output(s.Verwalter, s.Ausgang);
        zxdg_output_v1_add_listener(xdg, &xdgHoerer, &s);
        // The xdg-output's events need a round trip of their own. If it fails, the values already
        // gathered are dropped too.
        ok = wl_display_roundtrip(anzeige) >= 0;
    }

    std::optional<WaylandAusgabe> ergebnis;
    // A missing manager is no failure, but without a current mode there is no result. An unnamed
    // output with global name 7 becomes "Screen7".
    if (ok && s.Ausgang != nullptr && s.ModusBekannt) {
        ergebnis = s.Werte;
        // The toolkit names a screen after its xdg-output, else after the global.
        ergebnis->Name = s.XdgName && s.VerwalterVersion >= 2
                             ? *s.XdgName
                             : "Screen" + std::to_string(s.AusgangName);
    }

    // The proxies go before the connection they belong to.
    if (xdg != nullptr) zxdg_output_v1_destroy(xdg);
    if (s.Verwalter != nullptr) zxdg_output_manager_v1_destroy(s.Verwalter);
    if (s.Ausgang != nullptr) wl_output_destroy(s.Ausgang);
    wl_registry_destroy(registry);
    wl_display_disconnect(anzeige);
    return ergebnis;
}

Anzeige::Befund Anzeige::WaylandBefund(const Umgebung& umgebung) {
    bool verbunden = false;
    const std::optional<WaylandAusgabe> ausgabe = ErsteWaylandAusgabe(&verbunden);
    Befund befund;
    befund.Verbunden = verbunden;
    if (ausgabe) {
        // Holds its own copy of the output's values, so it can measure again with other variables
        // after the connection is closed.
        befund.Neu = [ausgabe = *ausgabe](const Umgebung& variablen) {
            return WaylandMessung(ausgabe, variablen);
        };
        befund.Werte = befund.Neu(umgebung);
    }
    return befund;
}

}  // namespace zeichenpult::intern
