#pragma once

#include <cstdint>

namespace zeichenpult::intern {

// How a picture stores its pixels for the picture fill: two or four bytes each (other sizes are
// not written), in the processor's byte order, and the values of opaque black and opaque white.
// Unless given, 32-bit ARGB (0xAARRGGBB).
struct Pixelformat {
    int Bytes = 4;
    std::uint32_t Schwarz = 0xFF000000u;
    std::uint32_t Weiss = 0xFFFFFFFFu;
    bool operator==(const Pixelformat&) const = default;
};

}  // namespace zeichenpult::intern
