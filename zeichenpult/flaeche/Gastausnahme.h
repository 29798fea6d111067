#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace zeichenpult::intern {

// What the user's code threw in a callback, as it reached the board: only what it says, since
// the exception itself stays on the user's side of the C interface. It passes through the board
// as that exception did before, and the board reports it as it reports its own.
class Gastausnahme : public std::exception {
public:
    struct Angaben {
        // The name of the exception's type, when the user's side knows it.
        std::optional<std::string> Typ;
        bool IstStandard = false;
        // Its what(), for a std::exception whose what() is not null.
        std::optional<std::string> Text;
    };

    explicit Gastausnahme(Angaben a) : angaben(std::move(a)) {}
    const char* what() const noexcept override {
        return angaben.Text ? angaben.Text->c_str() : "Ausnahme aus dem Code des Programms";
    }
    const Angaben& Beschrieben() const { return angaben; }

    // Hands over what the exception of the callback that answers with it on this thread says.
    static void Setzen(Angaben a);
    // The exception for the callback that just answered so on this thread.
    [[noreturn]] static void Werfen();

private:
    Angaben angaben;
};

}  // namespace zeichenpult::intern
