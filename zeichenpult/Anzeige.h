#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zeichenpult {

// The display queries made before the toolkit starts, to set its content scale.
class Anzeige {
public:
    // The bounds of a display in device pixels.
    struct Grenzen {
        std::int64_t Links = 0;
        std::int64_t Oben = 0;
        std::int64_t Rechts = 0;
        std::int64_t Unten = 0;
    };

    // Computes the scale from the system metric and display 0, and writes QT_SCALE_FACTOR when the
    // quotient is usable; otherwise leaves the environment as it is.
    static void SetzeSkalierung();
};

}  // namespace zeichenpult
