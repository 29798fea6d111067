#pragma once

namespace zeichenpult {

// The view that shows a surface's picture. The surface only asks it to refresh; the view then
// reads the picture through the surface's colour function on its own thread.
class Raster {
public:
    virtual ~Raster() = default;
    // May be called from any thread; must not block on the view's thread.
    virtual void Auffrischen() = 0;
};

}  // namespace zeichenpult
