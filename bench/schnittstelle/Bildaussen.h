#pragma once

// The program's side of the frame benchmark: a board of n small shapes made through the public
// face, on a surface the benchmark made (given as the C interface's handle), and the frames in
// which one of them moves. No header of the board is included here, so either side may include
// this.

#include <cstdint>
#include <memory>

struct zp_flaeche;

namespace aussen {

// n shapes 2 x 2 spread over the board: the board's rectangles (brett) or a learner's own
// squares; the first of them is the one that moves.
class Bildbrett {
public:
    Bildbrett(zp_flaeche* fl, int n, bool brett);
    ~Bildbrett();
    Bildbrett(const Bildbrett&) = delete;
    Bildbrett& operator=(const Bildbrett&) = delete;

    // One frame: the first shape one cell right, then back, by Versetzen.
    void Versetzen();
    // The same through the shape's own members, then Nachziehen.
    void Nachziehen();
    // What a program did before: the move, then a full redraw with NeuZeichen.
    void NeuZeichen();

private:
    struct Innen;
    std::unique_ptr<Innen> innen;
};

}  // namespace aussen
