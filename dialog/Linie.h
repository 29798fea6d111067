#pragma once

#include <memory>

#include "Punkt.h"

// A line the user typed, from its start to its end point.
class Linie {
public:
    std::shared_ptr<Punkt> start;
    std::shared_ptr<Punkt> ende;

    // Both points lie inside the drawable region and differ.
    bool istOk() const;
    void darstellen(zeichenpult::Zeichenpult& ib) const;
};

std::shared_ptr<Linie> newLinie(std::shared_ptr<Punkt> a, std::shared_ptr<Punkt> b);
