/*
 * Checks and draws a triangle whose corners are shared pointers that may be null. Both methods
 * test for null before they dereference.
 */
#include "Dreieck.h"

#include <zeichenpult/Zeichenpult.h>

bool Dreieck::istOk() const {
    if (!ecke1 || !ecke2 || !ecke3) return false;
    if (!ecke1->istOk() || !ecke2->istOk() || !ecke3->istOk()) return false;
    return !ecke1->equals(*ecke2) && !ecke1->equals(*ecke3) && !ecke2->equals(*ecke3);
}

void Dreieck::darstellen(zeichenpult::Zeichenpult& ib) const {
    // Only missing corners stop the drawing; range and equality are not checked here, so callers
    // ask istOk first.
    if (!ecke1 || !ecke2 || !ecke3) return;
    ib.NeueLinie(ecke1->x, ecke1->y, ecke2->x, ecke2->y);
    ib.NeueLinie(ecke1->x, ecke1->y, ecke3->x, ecke3->y);
    ib.NeueLinie(ecke3->x, ecke3->y, ecke2->x, ecke2->y);
}

std::shared_ptr<Dreieck> newDreieck(std::shared_ptr<Punkt> a, std::shared_ptr<Punkt> b,
                                    std::shared_ptr<Punkt> c) {
    auto d = std::make_shared<Dreieck>();
    d->ecke1 = std::move(a);
    d->ecke2 = std::move(b);
    d->ecke3 = std::move(c);
    return d;
}
