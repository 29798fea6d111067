#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <zeichenpult/Ankerform.h>

namespace zeichenpult {

// A rectangle outline; the anchor is the top-left corner, the opposite one (X + Breite, Y + Hoehe).
class Rechteck : public Ankerform {
public:
    std::int64_t Breite = 0;
    std::int64_t Hoehe = 0;

    Rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h)
        : Ankerform(x, y), Breite(b), Hoehe(h) {}

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const override;
};

std::unique_ptr<Rechteck> NewRechteck(std::int64_t x, std::int64_t y, std::int64_t b,
                                      std::int64_t h);

}  // namespace zeichenpult
