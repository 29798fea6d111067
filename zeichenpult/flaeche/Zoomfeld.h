#pragma once

#include <string>

namespace zeichenpult::intern {

// The zoom text field as the zoom handler and the surface see it.
class Zoomfeld {
public:
    virtual ~Zoomfeld() = default;
    // Runs the field's change handler with `text`, without changing the field's own text; the
    // wheel goes this way.
    virtual void Aenderung(const std::string& text) = 0;
    // Writes the field's text. Writing a text that differs from the current one is a change of
    // the field, so its change handler may run again before this returns; writing the current
    // text again is no change.
    virtual void SetzeText(const std::string& text) = 0;
};

}  // namespace zeichenpult::intern
