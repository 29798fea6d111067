/*
 * Hands the drawing calls on to the painting surface unchanged. Mal is null in a default-made
 * board, so these calls need one that already has its surface, as NewZeichenpultOhneFenster
 * returns it.
 */
#include "Zeichenpult.h"

namespace zeichenpult {

void Zeichenpult::NeuerPunkt(std::int64_t x, std::int64_t y) { Mal->NeuerPunkt(x, y); }

void Zeichenpult::NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) {
    Mal->NeuerKreis(x, y, r);
}

void Zeichenpult::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    Mal->NeueLinie(x, y, x2, y2);
}

void Zeichenpult::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Mal->NeuesRechteck(x, y, b, h);
}

std::unique_ptr<Zeichenpult> NewZeichenpultOhneFenster() {
    auto ib = std::make_unique<Zeichenpult>();
    ib->Mal = NewMalflaeche();
    return ib;
}

}  // namespace zeichenpult
