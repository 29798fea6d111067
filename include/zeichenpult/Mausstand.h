#pragma once

#include <cstdint>

namespace zeichenpult {

// The pointer as the board sees it (Zeichenpult::GetMaus): the board cell under it at the
// current zoom, whether it is over the board (over the window's board, on a cell from (0, 0) to
// (399, 499)), and the buttons held.
struct Mausstand {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool AufBrett = false;
    bool Links = false;
    bool Rechts = false;
    bool Mitte = false;
};

}  // namespace zeichenpult
