#pragma once

#include <cstdint>
#include <string>

#include "modell/Matrix.h"

// Renders a window of the matrix as text, one line per row: '#' for a set pixel, '.' for a clear
// one, so a test can show the expected picture instead of a list of coordinates.
inline std::string Bildtext(const zeichenpult::intern::Matrix& m, std::int64_t x0, std::int64_t y0,
                            std::int64_t breite, std::int64_t hoehe) {
    std::string text;
    for (std::int64_t y = y0; y < y0 + hoehe; ++y) {
        for (std::int64_t x = x0; x < x0 + breite; ++x) text += m.IstGesetzt(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

inline int AnzahlGesetzt(const zeichenpult::intern::Matrix& m) {
    int n = 0;
    for (const auto& spalte : m.Punkte)
        for (bool p : spalte) n += p ? 1 : 0;
    return n;
}
