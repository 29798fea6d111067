#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Matrix.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace zeichenpult {

// A point; also the anchor that every other shape contains. On a board, the board draws it from
// its fields where they are, so it sees every change at once.
class Punkt : public Geo, public detail::Blockplatz<ZP_FREMD> {
public:
    std::int64_t X = 0;
    std::int64_t Y = 0;

    Punkt() = default;
    Punkt(std::int64_t x, std::int64_t y) : X(x), Y(y) {}

    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    // Wraps around at the ends of the 64-bit range instead of overflowing.
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X = static_cast<std::int64_t>(static_cast<std::uint64_t>(X) +
                                      static_cast<std::uint64_t>(x));
        Y = static_cast<std::int64_t>(static_cast<std::uint64_t>(Y) +
                                      static_cast<std::uint64_t>(y));
    }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override { return x == X && y == Y; }
    void Zeichnen(Matrix& m) const override { m.setzePunkt(X, Y); }

private:
    zp_form* zpAbgeben(bool behalten) noexcept override {
        if (typeid(*this) != typeid(Punkt)) return nullptr;
        return zp_feldform_neu(this, ZP_PUNKT, &X, nullptr, nullptr, nullptr, behalten);
    }
};

inline std::unique_ptr<Punkt> NewPunkt(std::int64_t x, std::int64_t y) {
    return std::make_unique<Punkt>(x, y);
}

}  // namespace zeichenpult
