/*
 * Checks, draws and builds a line whose end points may be null.
 */
#include "Linie.h"

#include <zeichenpult/Zeichenpult.h>

bool Linie::istOk() const {
    // The null tests come first because the rest dereferences both points.
    return start && ende && start->istOk() && ende->istOk() && !start->equals(*ende);
}

void Linie::darstellen(zeichenpult::Zeichenpult& ib) const {
    if (start && ende) ib.NeueLinie(start->x, start->y, ende->x, ende->y);
}

std::shared_ptr<Linie> newLinie(std::shared_ptr<Punkt> a, std::shared_ptr<Punkt> b) {
    auto l = std::make_shared<Linie>();
    l->start = std::move(a);
    l->ende = std::move(b);
    return l;
}
