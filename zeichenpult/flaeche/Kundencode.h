#pragma once

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace zeichenpult::intern {

// The board's calls into the code of its user: the receivers of the draggable entries and the
// key listeners. They run inside the toolkit's event delivery, which is not made for exceptions
// (it leaks and leaves its state half done when one passes), so what they throw is caught at the
// call. With a handler set (start-up sets one), the exception goes to it and the call counts as
// not answered; without one it passes on to the board's caller, as from any function.
class Kundencode {
public:
    // Gets where the exception came from ("aus MitMausAngeklickt des Empfängers von
    // \"Kasten\"") and the exception.
    using Behandlung = void (*)(const std::string& herkunft, std::exception_ptr ausnahme);

    static void SetzeBehandlung(Behandlung behandlung) { aktuelle.store(behandlung); }

    // Asks a receiver: frage is the operation's name, name the entry's. The answer, or none when
    // it threw and the handler took the exception.
    template <class F>
    static std::optional<bool> Fragen(const char* frage, const std::string& name, F&& f) {
        try {
            return std::forward<F>(f)();
        } catch (...) {
            weitergeben(frage, &name);
            return std::nullopt;
        }
    }

    // Tells a key listener: false when it threw and the handler took the exception.
    template <class F>
    static bool Mitteilen(F&& f) {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            weitergeben("TasteGedrueckt", nullptr);
            return false;
        }
    }

    // Runs code of the user's that a pointer handler reaches through the board's own work, a
    // shape's Zeichnen or IstEnthalten in a redraw or a hit test: herkunft says so. False when it
    // threw and the handler took the exception.
    template <class F>
    static bool Ausfuehren(const char* herkunft, F&& f) {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            weitergebenAus(herkunft);
            return false;
        }
    }

private:
    static inline std::atomic<Behandlung> aktuelle{nullptr};

    static void weitergebenAus(const char* herkunft);

    // Hands the current exception to the handler, or throws it on without one.
    static void weitergeben(const char* aufruf, const std::string* name);
};

}  // namespace zeichenpult::intern
