// The display queries on Windows, through User32.

#include <zeichenpult/Anzeige.h>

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

namespace zeichenpult {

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

void Anzeige::schreibeEinstellung(const std::string& text) {
    // _putenv_s updates both the C runtime's copy, which the toolkit reads, and the process's.
    _putenv_s(Einstellung, text.c_str());
}

}  // namespace zeichenpult
