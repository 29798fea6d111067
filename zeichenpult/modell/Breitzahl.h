#pragma once

// Wide integers for the board's own arithmetic. Private to the build: no public header uses them,
// since not every compiler has a 128-bit type.

#include <cstdint>
#include <limits>

namespace zeichenpult::intern {

// Wide enough for every sum, difference and product of two 64-bit coordinates.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// v modulo 2^64 as a signed 64-bit value: the result of 64-bit arithmetic that wraps around at
// the ends of the range instead of overflowing.
constexpr std::int64_t umlaufend(Int128 v) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<UInt128>(v)));
}

// v clamped to the 64-bit range. Every value beyond it lies off the matrix, and so does the
// clamped one, so pixels can be set through the 64-bit setter.
constexpr std::int64_t geklemmt(Int128 v) {
    constexpr Int128 klein = std::numeric_limits<std::int64_t>::min();
    constexpr Int128 gross = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v < klein ? klein : (v > gross ? gross : v));
}

// Whether v fits into 64 bits.
constexpr bool passt64(Int128 v) { return geklemmt(v) == v; }

}  // namespace zeichenpult::intern
