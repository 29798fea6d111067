#pragma once

#include <memory>

#include "Punkt.h"

// A triangle the user typed, by its three corners.
class Dreieck {
public:
    std::shared_ptr<Punkt> ecke1;
    std::shared_ptr<Punkt> ecke2;
    std::shared_ptr<Punkt> ecke3;

    // All corners lie inside the drawable region and no two are equal; they may lie on one line.
    bool istOk() const;
    // Three lines: ecke1 to ecke2, ecke1 to ecke3, ecke3 to ecke2.
    void darstellen(zeichenpult::Zeichenpult& ib) const;
};

std::shared_ptr<Dreieck> newDreieck(std::shared_ptr<Punkt> a, std::shared_ptr<Punkt> b,
                                    std::shared_ptr<Punkt> c);
