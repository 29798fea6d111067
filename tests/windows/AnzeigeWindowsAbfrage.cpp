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
// start; switching this thread to unaware first restores what Windows reports. With the
// argument "bewusst" the thread stays aware, as a process is that a manifest or the program
// starting it made aware: the layer must then find the same metric by itself. The functions are
// looked up at run time, so this program, like the layer, imports nothing from User32.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "plattform/Anzeige.h"

using zeichenpult::intern::Anzeige;

namespace {

using SetThreadDpiAwarenessContextFunktion = HANDLE(WINAPI*)(HANDLE);
using GetThreadDpiAwarenessContextFunktion = HANDLE(WINAPI*)();
using GetAwarenessFromDpiAwarenessContextFunktion = int(WINAPI*)(HANDLE);

template <typename Funktion>
Funktion funktion(HMODULE bibliothek, const char* name) {
    return reinterpret_cast<Funktion>(
        reinterpret_cast<void (*)()>(GetProcAddress(bibliothek, name)));
}

bool threadOhneSkalierungsbewusstsein(HMODULE user32) {
    const auto setzen =
        funktion<SetThreadDpiAwarenessContextFunktion>(user32, "SetThreadDpiAwarenessContext");
    // DPI_AWARENESS_CONTEXT_UNAWARE.
    return setzen != nullptr &&
           setzen(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1))) != nullptr;
}

bool threadSkalierungsbewusst(HMODULE user32) {
    const auto kontext =
        funktion<GetThreadDpiAwarenessContextFunktion>(user32, "GetThreadDpiAwarenessContext");
    const auto bewusstsein = funktion<GetAwarenessFromDpiAwarenessContextFunktion>(
        user32, "GetAwarenessFromDpiAwarenessContext");
    return kontext != nullptr && bewusstsein != nullptr && bewusstsein(kontext()) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool bewusst = argc > 1 && std::strcmp(argv[1], "bewusst") == 0;
    // Without User32 the layer must answer nothing and leave the setting alone.
    const HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (user32 == nullptr) {
        std::printf("user32 fehlt\n");
    } else if (bewusst) {
        if (!threadSkalierungsbewusst(user32)) {
            std::printf("the thread is not aware of display scaling\n");
            return 3;
        }
    } else if (!threadOhneSkalierungsbewusstsein(user32)) {
        std::printf("the thread cannot be made unaware of display scaling\n");
        return 3;
    }
    std::printf("metrik %d\n", zeichenpult::intern::GetSystemMetrics(1));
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
