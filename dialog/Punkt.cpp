/*
 * Checks, draws and builds points, with the region test that circles and rectangles reuse.
 */
#include "Punkt.h"

#include <zeichenpult/Zeichenpult.h>

bool Punkt::istOk() const { return punktOk(x, y); }

void Punkt::darstellen(zeichenpult::Zeichenpult& ib) const { ib.NeuerPunkt(x, y); }

std::shared_ptr<Punkt> newPunkt(std::int64_t x, std::int64_t y) {
    auto p = std::make_shared<Punkt>();
    p->x = x;
    p->y = y;
    return p;
}

// Strict bounds: x = 359 passes, 360 fails.
bool punktOk(Int128 x, Int128 y) { return 0 < x && x < 360 && 0 < y && y < 440; }
