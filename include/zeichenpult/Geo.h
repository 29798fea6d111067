#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Matrix.h>

#include <cstdint>
#include <string>

namespace zeichenpult {

// The interface of every board shape.
class Geo {
public:
    virtual ~Geo() = default;

    virtual std::int64_t GetX() const = 0;
    virtual std::int64_t GetY() const = 0;
    virtual bool IstEnthalten(std::int64_t x, std::int64_t y) const = 0;
    virtual void SetX(std::int64_t x) = 0;
    virtual void SetY(std::int64_t y) = 0;
    virtual void Verschieben(std::int64_t x, std::int64_t y) = 0;
    virtual void Zeichnen(Matrix& m) const = 0;

    // Shapes with a text form of their own override this; others get a generic one.
    virtual std::string String() const {
        return "Geo(" + std::to_string(GetX()) + " " + std::to_string(GetY()) + ")";
    }

private:
    friend struct detail::Zugang;
    // The board's shape that stands for this one on the board it was handed to; null before. A
    // copy is a shape of its own, on no board.
    struct Brettform {
        zp_form* f = nullptr;
        Brettform() = default;
        Brettform(const Brettform&) noexcept {}
        Brettform& operator=(const Brettform&) noexcept { return *this; }
    } zpBrett;
    // The board's shape that draws from the fields of an object of exactly one of the board's
    // shape types, handed over to the board, which then draws it itself; null for any other
    // type, whose functions the board calls instead (see Zugang::abgeben).
    virtual zp_form* zpAbgeben(bool) noexcept { return nullptr; }
};

inline zp_form* detail::Zugang::abgeben(Geo& g, bool behalten) noexcept {
    return g.zpAbgeben(behalten);
}
inline zp_form* detail::Zugang::brett(const Geo& g) noexcept { return g.zpBrett.f; }
inline void detail::Zugang::merken(Geo& g, zp_form* f) noexcept { g.zpBrett.f = f; }

}  // namespace zeichenpult
