#pragma once

#include <cstdint>
#include <memory>

namespace zeichenpult {
class Zeichenpult;
}

// A point the user typed; a plain value holder, distinct from the board's shape of that name.
class Punkt {
public:
    std::int64_t x = 0;
    std::int64_t y = 0;

    std::int64_t GetX() const { return x; }
    std::int64_t GetY() const { return y; }
    bool equals(const Punkt& pkt) const { return x == pkt.x && y == pkt.y; }

    // Inside the drawable region: 0 < x < 360 and 0 < y < 440.
    bool istOk() const;
    void darstellen(zeichenpult::Zeichenpult& ib) const;
};

std::shared_ptr<Punkt> newPunkt(std::int64_t x, std::int64_t y);

// Wide enough for every corner computed from two 64-bit numbers.
__extension__ typedef __int128 Int128;

// The region check on wide values, so that corners computed from 64-bit numbers never overflow.
bool punktOk(Int128 x, Int128 y);
