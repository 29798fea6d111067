#pragma once

#include <algorithm>
#include <cstdint>

namespace zeichenpult::intern {

// A rectangle of board cells, both corners included; empty when Rechts < Links or
// Unten < Oben.
struct Zellbereich {
    std::int64_t Links = 0;
    std::int64_t Oben = 0;
    std::int64_t Rechts = -1;
    std::int64_t Unten = -1;

    bool Leer() const { return Rechts < Links || Unten < Oben; }
    bool operator==(const Zellbereich&) const = default;

    // The smallest area that holds both; an empty one adds nothing.
    static Zellbereich Umfassend(const Zellbereich& a, const Zellbereich& b) {
        if (a.Leer()) return b;
        if (b.Leer()) return a;
        return {std::min(a.Links, b.Links), std::min(a.Oben, b.Oben), std::max(a.Rechts, b.Rechts),
                std::max(a.Unten, b.Unten)};
    }

    // Whether the two share a cell.
    static bool Schneiden(const Zellbereich& a, const Zellbereich& b) {
        return !a.Leer() && !b.Leer() && a.Links <= b.Rechts && b.Links <= a.Rechts &&
               a.Oben <= b.Unten && b.Oben <= a.Unten;
    }
};

}  // namespace zeichenpult::intern
