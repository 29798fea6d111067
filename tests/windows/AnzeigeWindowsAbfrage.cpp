// Runs the Windows display-scale layer the way the program's start-up does and prints what it
// found, for anzeige_test.sh to compare with values measured on the display it set up:
//
//   metrik N              GetSystemMetrics(1) through the layer
//   anzeige L O R U       display 0's bounds, or "anzeige keine"
//   einstellung TEXT      QT_SCALE_FACTOR after Anzeige::SetzeSkalierung, or "einstellung keine"
//
//   user32 fehlt          first, when User32 cannot be loaded (the test disables it)
//
// A Windows process without a manifest is unaware of display scaling until the toolkit declares
// otherwise, so the metric it reads first is scaled. Wine makes every process aware from its
// start; switching this thread to unaware first restores what Windows reports. The switch is
// looked up at run time, so this program, like the layer, imports nothing from User32.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Anzeige.h"

using zeichenpult::Anzeige;

namespace {

using SetThreadDpiAwarenessContextFunktion = HANDLE(WINAPI*)(HANDLE);

bool threadOhneSkalierungsbewusstsein(HMODULE user32) {
    const auto setzen = reinterpret_cast<SetThreadDpiAwarenessContextFunktion>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_UNAWARE.
    return setzen != nullptr &&
           setzen(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1))) != nullptr;
}

}  // namespace

int main() {
    // Without User32 the layer must answer nothing and leave the setting alone.
    const HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (user32 == nullptr) {
        std::printf("user32 fehlt\n");
    } else if (!threadOhneSkalierungsbewusstsein(user32)) {
        std::printf("the thread cannot be made unaware of display scaling\n");
        return 3;
    }
    std::printf("metrik %d\n", zeichenpult::GetSystemMetrics(1));
    if (const std::optional<Anzeige::Grenzen> g = Anzeige::ErsteAnzeige())
        std::printf("anzeige %lld %lld %lld %lld\n", static_cast<long long>(g->Links),
                    static_cast<long long>(g->Oben), static_cast<long long>(g->Rechts),
                    static_cast<long long>(g->Unten));
    else
        std::printf("anzeige keine\n");
    Anzeige::SetzeSkalierung();
    const char* const wert = std::getenv(Anzeige::Einstellung);
    std::printf("einstellung %s\n", wert != nullptr ? wert : "keine");
    return 0;
}
