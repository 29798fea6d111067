#pragma once

#include <cstdint>

#include "modell/Geo.h"
#include "modell/Punkt.h"

namespace zeichenpult::intern {

// A shape built around an anchor point: it contains the point and takes over its accessors and
// its move operation unchanged, so moving or re-anchoring the shape moves all of it. Circle, line
// and rectangle are such shapes; none of them is a point.
class Ankerform : public Geo {
public:
    Punkt Anker;

    std::int64_t GetX() const final { return Anker.GetX(); }
    std::int64_t GetY() const final { return Anker.GetY(); }
    void SetX(std::int64_t x) final { Anker.SetX(x); }
    void SetY(std::int64_t y) final { Anker.SetY(y); }
    void Verschieben(std::int64_t x, std::int64_t y) final { Anker.Verschieben(x, y); }

protected:
    Ankerform(std::int64_t x, std::int64_t y) : Anker(x, y) {}
};

}  // namespace zeichenpult::intern
