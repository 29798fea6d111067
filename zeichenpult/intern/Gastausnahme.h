#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zeichenpult::intern {

// What the user's code threw in a callback, as it reached the board: only what it says, since
// the exception itself stays on the user's side of the C interface. It passes through the board
// as that exception did before, and the board reports it with the text alone.
class Gastausnahme : public std::exception {
public:
    explicit Gastausnahme(std::string beschreibung) : text(std::move(beschreibung)) {}
    const char* what() const noexcept override { return text.c_str(); }

    // Hands over the text of the callback that just answered with an exception on this thread.
    static void Setzen(std::string beschreibung);
    // The exception for the callback that just answered so on this thread.
    [[noreturn]] static void Werfen();

private:
    std::string text;
};

}  // namespace zeichenpult::intern
