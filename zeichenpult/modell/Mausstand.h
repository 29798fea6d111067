#pragma once

#include <cstdint>

namespace zeichenpult::intern {

// The pointer as the board sees it: the cell under it at the current zoom, whether that cell
// lies on the board (the pointer over the view and the cell within 400 x 500), and the buttons
// held.
struct Mausstand {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool AufBrett = false;
    bool Links = false;
    bool Rechts = false;
    bool Mitte = false;

    bool operator==(const Mausstand&) const = default;
};

}  // namespace zeichenpult::intern
