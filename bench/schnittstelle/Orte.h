#pragma once

#include <cstdint>

// The place of the i-th small shape: spread over the board, a 2 x 2 rectangle each, as in the
// surface's benchmark.
inline std::int64_t ortX(std::int64_t i) { return (i * 37) % 396; }
inline std::int64_t ortY(std::int64_t i) { return (i * 53 / 7) % 496; }
