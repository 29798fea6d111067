#pragma once

#include "modell/Matrix.h"

namespace zeichenpult::intern {

// What a picture is painted from: a copy of the surface's matrix, or of the cells a paint needs,
// and the zoom, taken together under the surface's lock, so a paint reads one consistent state
// without holding the lock.
struct Bildstand {
    Matrix Bild;
    float Zoom = 1.0f;
};

}  // namespace zeichenpult::intern
