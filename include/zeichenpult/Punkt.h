#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Matrix.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace zeichenpult {

class Ankerform;

// A point; also the anchor that every other shape contains. Its coordinates live in the board's
// shape, so the board sees every change at once.
class Punkt : public Geo, public detail::Blockplatz {
    // The anchor of a circle, line or rectangle holds the whole shape's.
    detail::Griff griff;

public:
    std::int64_t& X;
    std::int64_t& Y;

    Punkt() : Punkt(0, 0) {}
    Punkt(std::int64_t x, std::int64_t y) : Punkt(detail::Griff(zp_punkt_neu(x, y))) {}
    Punkt(const Punkt& p) : Punkt(p.X, p.Y) {}
    Punkt& operator=(const Punkt& p) {
        X = p.X;
        Y = p.Y;
        return *this;
    }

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
    friend struct detail::Zugang;
    friend class Ankerform;
    Punkt(detail::Blockbau b, std::int64_t x, std::int64_t y)
        : Punkt(detail::Griff(zp_punkt_im_block(b.raum, x, y))) {}
    explicit Punkt(detail::Griff g) : Punkt(std::move(g), detail::Felder(g.h())) {}
    Punkt(detail::Griff&& g, const detail::Felder& f)
        : griff(std::move(g)), X(f.feld(ZP_FELD_X)), Y(f.feld(ZP_FELD_Y)) {}
    zp_form* zpAbgeben() noexcept override {
        return typeid(*this) == typeid(Punkt) ? griff.abgeben() : nullptr;
    }
};

inline std::unique_ptr<Punkt> NewPunkt(std::int64_t x, std::int64_t y) {
    return detail::Zugang::imBlock<Punkt>(ZP_PUNKT, x, y);
}

}  // namespace zeichenpult
