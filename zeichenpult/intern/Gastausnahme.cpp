#include "Gastausnahme.h"

namespace zeichenpult::intern {

namespace {
// The text of the exception that the last callback on this thread answered with.
std::string& gasttext() {
    static thread_local std::string text;
    return text;
}
}  // namespace

void Gastausnahme::Setzen(std::string beschreibung) { gasttext() = std::move(beschreibung); }

void Gastausnahme::Werfen() {
    std::string text = std::exchange(gasttext(), std::string());
    throw Gastausnahme(text.empty() ? std::string("unbekannter Art") : std::move(text));
}

}  // namespace zeichenpult::intern
