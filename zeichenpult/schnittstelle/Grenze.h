#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "flaeche/Gastausnahme.h"

namespace zeichenpult::intern {

// The edge of the C interface: nothing of C++ passes it. An exception from the user's code
// (a callback) becomes ZP_AUSNAHME, any other ZP_FEHLER with its text kept for zp_fehlertext.
class Grenze {
public:
    template <class F>
    static zp_status Schuetzen(F&& f) noexcept {
        try {
            std::forward<F>(f)();
            return ZP_OK;
        } catch (...) {
            return fehler();
        }
    }

    // For a function that answers a value: alt when it fails.
    template <class T, class F>
    static T Wert(T alt, F&& f) noexcept {
        try {
            return std::forward<F>(f)();
        } catch (...) {
            fehler();
            return alt;
        }
    }

    static void Fehler(std::string text);
    // Copies a text out as the C interface hands texts out.
    static std::size_t Text(const std::string& text, char* puffer, std::size_t groesse);
    static std::size_t Fehlertext(char* puffer, std::size_t groesse);

private:
    static zp_status fehler() noexcept;
};

}  // namespace zeichenpult::intern
