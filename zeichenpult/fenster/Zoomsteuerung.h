#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "flaeche/Zeichenpult.h"
#include "flaeche/Zoomfeld.h"

namespace zeichenpult::intern {

// The zoom handler: reads the zoom field's text (or the wheel's "plus" and "minus"), sets both
// zoom copies of the board when the value is valid and writes the zoom back into the field with
// one decimal. It knows the field and the window only through a text write and a refresh, so it
// runs the same with or without a toolkit.
class Zoomsteuerung {
public:
    // Valid zoom factors lie in [Minimum, Maximum), compared in double precision.
    static constexpr double Minimum = 0.1;
    static constexpr double Maximum = 30.0;
    // One wheel step, added and subtracted in single precision.
    static constexpr float Schritt = 0.1f;

    Zoomsteuerung(Zeichenpult& pult, Zoomfeld& feld, std::function<void()> auffrischen);

    // Runs the handler for the field's new text. Writing the result into the field may run it
    // again, nested, with the written text.
    void Aendern(const std::string& s);

    // The whole text as a decimal number: optional sign, digits with an optional point where
    // digits on one side suffice, optional exponent. Nothing else is accepted (no blanks,
    // hexadecimal forms or words); a value beyond the double range gives none. Independent of
    // the process locale.
    static std::optional<double> LeseZahl(std::string_view s);

    // The zoom with one decimal, correctly rounded from the float's exact value (an exact tie
    // goes to the even digit), always with a point whatever the process locale.
    static std::string Formatiere(float zoom);

private:
    Zeichenpult& pult;
    Zoomfeld& feld;
    std::function<void()> auffrischen;
};

}  // namespace zeichenpult::intern
