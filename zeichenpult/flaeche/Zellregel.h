#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "flaeche/Malflaeche.h"
#include "modell/Matrix.h"

namespace zeichenpult::intern {

// How a raster pixel or a pointer position finds its board cell, and which colour a cell shows:
// one rule for the surface's colour function, the view's picture fill and the pointer handlers.
struct Zellregel {
    // The one mapping from a position to a board cell, on one axis, for the picture and the
    // pointer alike: the position (a raster pixel, or a pointer position in the same pixels)
    // divided by the zoom in single precision and truncated toward zero, saturated at the ends
    // of the 64-bit range. None when the quotient is not finite.
    static std::optional<std::int64_t> Rasterzelle(float position, float zoom) {
        const float q = position / zoom;
        if (!std::isfinite(q)) return std::nullopt;
        // Truncating a quotient beyond the 64-bit range would be undefined, so it saturates.
        constexpr float grenze = 9223372036854775808.0f;  // 2^63, exact in a float.
        if (q >= grenze) return std::numeric_limits<std::int64_t>::max();
        if (q <= -grenze) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(q);
    }

    // The one colour rule: cell (x, y) is black when the matrix sets it, or on one of the four
    // frame lines x = 0, x = 399, y = 0 and y = 499, each tested alone, so the lines continue
    // beyond the matrix; white otherwise. A position without a cell counts as -1, which lies on
    // neither the matrix nor a frame line.
    static constexpr std::uint16_t Zellfarbe(std::int64_t x, std::int64_t y, bool gesetzt) {
        if (gesetzt) return Malflaeche::Schwarz;
        if (y == Matrix::Hoehe - 1 || y == 0 || x == Matrix::Breite - 1 || x == 0)
            return Malflaeche::Schwarz;
        return Malflaeche::Weiss;
    }
};

}  // namespace zeichenpult::intern
