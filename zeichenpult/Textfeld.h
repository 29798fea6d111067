#pragma once

#include <string>

namespace zeichenpult {

// A text field as the zoom handler writes it. Writing a text that differs from the current one is
// a change of the field, so the field's change handler may run again before SetzeText returns;
// writing the current text again is no change.
class Textfeld {
public:
    virtual ~Textfeld() = default;
    virtual void SetzeText(const std::string& text) = 0;
};

}  // namespace zeichenpult
