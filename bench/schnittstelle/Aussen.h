#pragma once

// The user's side of the C-interface benchmark: what a program of one's own does through the
// public face, on a surface the benchmark made (given as the C interface's handle). No header
// of the board is included here, so either side may include this.

#include <cstdint>

struct zp_flaeche;

namespace zeichenpult {
class Malflaeche;
}

namespace aussen {

// The public face of the surface, as a program holds it for as long as it draws (the board's
// Mal); made and freed outside the time.
zeichenpult::Malflaeche* Ansicht(zp_flaeche* fl);
void Freigeben(zeichenpult::Malflaeche* mal);

// Adds n small rectangles with Hinzu(NewRechteck(...)), from the i-th place on.
void Hinzu(zeichenpult::Malflaeche& mal, int n, std::int64_t i);
// Draws n small rectangles with NeuesRechteck, from the i-th place on.
void NeuesRechteck(zeichenpult::Malflaeche& mal, int n, std::int64_t i);
// Registers n small draggable rectangles, each with a receiver that agrees to everything.
void Verschiebbare(zp_flaeche* fl, int n);

}  // namespace aussen
