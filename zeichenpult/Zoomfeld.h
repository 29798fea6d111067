#pragma once

#include <string>

namespace zeichenpult {

// The zoom text field as the surface sees it: the wheel runs its change handler directly.
class Zoomfeld {
public:
    virtual ~Zoomfeld() = default;
    // Runs the field's change handler with `text`, without changing the field's own text.
    virtual void Aenderung(const std::string& text) = 0;
};

}  // namespace zeichenpult
