#pragma once

#include <cstdint>
#include <memory>

#include "Punkt.h"

// A circle the user typed: the top-left corner of its bounding square and its radius.
class Kreis {
public:
    std::shared_ptr<Punkt> ausgangspunkt;
    std::int64_t radius = 0;

    // Both corners of the bounding square lie inside the drawable region.
    bool istOk() const;
    void darstellen(zeichenpult::Zeichenpult& ib) const;
};

std::shared_ptr<Kreis> newKreis(std::shared_ptr<Punkt> p, std::int64_t r);
