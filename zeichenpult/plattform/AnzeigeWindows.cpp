// The display queries on Windows, through User32.
//
// User32 is loaded when the first query is made, not imported: a process without it (or with a
// User32 that lacks a function) gets no answer, and then start-up leaves the toolkit's own scale
// in force instead of failing to load at all.
//
// The quotient relies on the metric being what the system reports to a process unaware of
// display scaling. A process can be aware from its start, though: Wine runs every process so,
// and a manifest or the program that started it can declare it. The metric is then in device
// pixels, and the layer maps it back with the system's dpi, as the system does for an unaware
// process.

#include "plattform/Anzeige.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zeichenpult::intern {

namespace {

using GetSystemMetricsFunktion = int(WINAPI*)(int);
using EnumDisplayMonitorsFunktion = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoWFunktion = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using EnumDisplaySettingsWFunktion = BOOL(WINAPI*)(LPCWSTR, DWORD, DEVMODEW*);
// DPI_AWARENESS_CONTEXT is a handle, DPI_AWARENESS an enumeration (Windows 10, version 1607).
using GetThreadDpiAwarenessContextFunktion = HANDLE(WINAPI*)();
using GetAwarenessFromDpiAwarenessContextFunktion = int(WINAPI*)(HANDLE);
using GetDpiForSystemFunktion = UINT(WINAPI*)();

// The system library and its functions, resolved together on first use; a function User32 does
// not offer stays null.
HMODULE user32 = nullptr;
GetSystemMetricsFunktion getSystemMetrics = nullptr;
EnumDisplayMonitorsFunktion enumDisplayMonitors = nullptr;
GetMonitorInfoWFunktion getMonitorInfoW = nullptr;
EnumDisplaySettingsWFunktion enumDisplaySettingsW = nullptr;
GetThreadDpiAwarenessContextFunktion getThreadDpiAwarenessContext = nullptr;
GetAwarenessFromDpiAwarenessContextFunktion getAwarenessFromDpiAwarenessContext = nullptr;
GetDpiForSystemFunktion getDpiForSystem = nullptr;

template <typename Funktion>
Funktion funktionAus(HMODULE bibliothek, const char* name) {
    const FARPROC adresse = GetProcAddress(bibliothek, name);
    // The detour through a parameterless function pointer is the sanctioned way to change a
    // function pointer's type.
    return reinterpret_cast<Funktion>(reinterpret_cast<void (*)()>(adresse));
}

void user32Laden() {
    // A function-local static makes the first use safe from any thread. User32 is one of the
    // system's known libraries, so the name always finds the system's own copy.
    static const bool geladen = [] {
        user32 = LoadLibraryW(L"User32.dll");
        if (user32 == nullptr) return false;
        getSystemMetrics = funktionAus<GetSystemMetricsFunktion>(user32, "GetSystemMetrics");
        enumDisplayMonitors =
            funktionAus<EnumDisplayMonitorsFunktion>(user32, "EnumDisplayMonitors");
        getMonitorInfoW = funktionAus<GetMonitorInfoWFunktion>(user32, "GetMonitorInfoW");
        enumDisplaySettingsW =
            funktionAus<EnumDisplaySettingsWFunktion>(user32, "EnumDisplaySettingsW");
        getThreadDpiAwarenessContext = funktionAus<GetThreadDpiAwarenessContextFunktion>(
            user32, "GetThreadDpiAwarenessContext");
        getAwarenessFromDpiAwarenessContext =
            funktionAus<GetAwarenessFromDpiAwarenessContextFunktion>(
                user32, "GetAwarenessFromDpiAwarenessContext");
        getDpiForSystem = funktionAus<GetDpiForSystemFunktion>(user32, "GetDpiForSystem");
        return true;
    }();
    static_cast<void>(geladen);
}

// What the enumeration reports of its first display.
struct ErsterMonitor {
    HMONITOR monitor = nullptr;
    RECT rechteck{};
};

BOOL CALLBACK merkeErstenMonitor(HMONITOR monitor, HDC, LPRECT rechteck, LPARAM daten) {
    auto& erster = *reinterpret_cast<ErsterMonitor*>(daten);
    if (erster.monitor == nullptr && monitor != nullptr && rechteck != nullptr) {
        erster.monitor = monitor;
        erster.rechteck = *rechteck;
    }
    // The enumeration runs to its end: stopping it early makes EnumDisplayMonitors report a
    // failure, which would hide a real one.
    return TRUE;
}

// The system's dpi when the calling thread is aware of display scaling, else 0. Systems before
// Windows 10 (version 1607) lack the functions and count as unaware.
int systemDpiWennBewusst() {
    if (getThreadDpiAwarenessContext == nullptr || getAwarenessFromDpiAwarenessContext == nullptr ||
        getDpiForSystem == nullptr)
        return 0;
    // DPI_AWARENESS_INVALID is -1, DPI_AWARENESS_UNAWARE 0; system and per-monitor awareness
    // follow.
    if (getAwarenessFromDpiAwarenessContext(getThreadDpiAwarenessContext()) <= 0) return 0;
    // No display has more than 64 times the standard dpi; a larger answer is no dpi at all.
    const UINT dpi = getDpiForSystem();
    return dpi > 0 && dpi <= 96 * 64 ? static_cast<int>(dpi) : 0;
}

}  // namespace

int GetSystemMetrics(int index) {
    user32Laden();
    if (getSystemMetrics == nullptr) return 0;
    const int wert = getSystemMetrics(index);
    // The screen's size is scaled for an unaware process with the system's dpi, rounded to the
    // nearest integer as MulDiv rounds; other metrics are passed on as they are.
    if (index == SM_CXSCREEN || index == SM_CYSCREEN)
        if (const int dpi = systemDpiWennBewusst(); dpi != 0) return MulDiv(wert, 96, dpi);
    return wert;
}

// Display 0 is the first display that EnumDisplayMonitors reports. The metric belongs to the
// primary screen; Windows documents no order for the enumeration, and although it usually
// reports the primary display first, on a desktop of several displays display 0 may be another
// one, and the quotient then relates the primary screen's height to that display's.
std::optional<Anzeige::Grenzen> Anzeige::ErsteAnzeige() {
    user32Laden();
    if (enumDisplayMonitors == nullptr) return std::nullopt;
    ErsterMonitor erster;
    if (!enumDisplayMonitors(nullptr, nullptr, merkeErstenMonitor,
                             reinterpret_cast<LPARAM>(&erster)) ||
        erster.monitor == nullptr)
        return std::nullopt;

    // The current mode gives real pixels even to a process the system scales, where the
    // monitor's rectangle is scaled down like the metric.
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (getMonitorInfoW != nullptr && enumDisplaySettingsW != nullptr &&
        getMonitorInfoW(erster.monitor, &info)) {
        DEVMODEW modus{};
        modus.dmSize = sizeof modus;
        constexpr DWORD benoetigt = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
        if (enumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &modus) &&
            (modus.dmFields & benoetigt) == benoetigt) {
            const std::int64_t links = modus.dmPosition.x;
            const std::int64_t oben = modus.dmPosition.y;
            return Grenzen{links, oben, links + std::int64_t{modus.dmPelsWidth},
                           oben + std::int64_t{modus.dmPelsHeight}};
        }
    }
    // Without the mode, the rectangle the enumeration gave.
    const RECT& r = erster.rechteck;
    return Grenzen{r.left, r.top, r.right, r.bottom};
}

void Anzeige::schreibeEinstellung(const std::string& text) {
    // _putenv_s updates both the C runtime's copy, which the toolkit reads, and the process's.
    _putenv_s(Einstellung, text.c_str());
}

// Windows has one platform, whatever the toolkit's plugins: the quotient of the metric and the
// first display's height.
Anzeige::Ergebnis Anzeige::SetzeSkalierung(const PluginPruefung& pluginVorhanden,
                                           const Meldung& melden) {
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
}

void Anzeige::entferneVariable(const std::string& name) {
    // An empty value removes the variable from both the C runtime's and the process's copy.
    _putenv_s(name.c_str(), "");
}

}  // namespace zeichenpult::intern
