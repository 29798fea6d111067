/*
 * Routes what user code threw to the set handler, or rethrows it, while the caller's catch block
 * still runs.
 */
#include "flaeche/Kundencode.h"

namespace zeichenpult::intern {

void Kundencode::weitergeben(const char* aufruf, const std::string* name) {
    // Loaded once, so test and call use the same handler even if it is replaced meanwhile.
    const Behandlung behandlung = aktuelle.load();
    if (behandlung == nullptr) throw;
    const std::string herkunft =
        name != nullptr ? "aus " + std::string(aufruf) + " des Empfängers von \"" + *name + "\""
                        : "aus " + std::string(aufruf) + " eines Tastenhörers";
    behandlung(herkunft, std::current_exception());
}

void Kundencode::weitergebenAus(const char* herkunft) {
    const Behandlung behandlung = aktuelle.load();
    // Outside a catch block this bare throw would end in std::terminate.
    if (behandlung == nullptr) throw;
    behandlung(herkunft, std::current_exception());
}

}  // namespace zeichenpult::intern
