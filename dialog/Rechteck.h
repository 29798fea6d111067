#pragma once

#include <cstdint>
#include <memory>

#include "Punkt.h"

// A rectangle the user typed: its top-left corner, width and height.
class Rechteck {
public:
    std::shared_ptr<Punkt> linksoben;
    std::int64_t breite = 0;
    std::int64_t hoehe = 0;

    // The top-left and the opposite corner lie inside the drawable region.
    bool istOk() const;
    void darstellen(zeichenpult::Zeichenpult& ib) const;
};

std::shared_ptr<Rechteck> newRechteck(std::shared_ptr<Punkt> p, std::int64_t b, std::int64_t h);
