#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace zeichenpult {

// A rectangle of board cells, both corners included.
struct Zellbereich {
    std::int64_t Links = 0;
    std::int64_t Oben = 0;
    std::int64_t Rechts = -1;
    std::int64_t Unten = -1;

    bool Leer() const { return Rechts < Links || Unten < Oben; }
    bool operator==(const Zellbereich&) const = default;

    // The smallest area that holds both.
    static Zellbereich Umfassend(const Zellbereich& a, const Zellbereich& b) {
        return {std::min(a.Links, b.Links), std::min(a.Oben, b.Oben), std::max(a.Rechts, b.Rechts),
                std::max(a.Unten, b.Unten)};
    }
};

// The view that shows a surface's picture. The surface only asks it to refresh; the view then
// reads the picture from the surface on its own thread.
class Raster {
public:
    virtual ~Raster() = default;
    // The whole picture. May be called from any thread; must not block on the view's thread.
    virtual void Auffrischen() = 0;
    // Only the pixels that show these cells changed; an empty list means none did. The same
    // rules as for the whole picture apply. A view that cannot refresh a part refreshes all.
    virtual void BereicheAuffrischen(std::span<const Zellbereich> bereiche) {
        static_cast<void>(bereiche);
        Auffrischen();
    }
};

}  // namespace zeichenpult
