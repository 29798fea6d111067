/*
 * Turns C++ exceptions into status codes and keeps one error text for each thread, so a failure
 * must be read on the thread where it happened.
 */
#include "schnittstelle/Grenze.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zeichenpult::intern {

namespace {
std::string& letzterFehler() {
    static thread_local std::string text;
    return text;
}
}  // namespace

void Grenze::Fehler(std::string text) { letzterFehler() = std::move(text); }

// Answers the full length even when less was copied, and adds no final zero: 10 characters with
// groesse 4 copy 4 and answer 10.
std::size_t Grenze::Text(const std::string& text, char* puffer, std::size_t groesse) {
    if (puffer != nullptr) std::memcpy(puffer, text.data(), std::min(groesse, text.size()));
    return text.size();
}

std::size_t Grenze::Fehlertext(char* puffer, std::size_t groesse) {
    return Text(letzterFehler(), puffer, groesse);
}

// Needs a current exception, as the bare throw would otherwise end the program.
zp_status Grenze::fehler() noexcept {
    try {
        throw;
    } catch (const Gastausnahme&) {
        return ZP_AUSNAHME;
    } catch (const std::bad_alloc&) {
        return ZP_KEIN_SPEICHER;
    } catch (const std::logic_error& e) {
        try {
            letzterFehler() = e.what();
        } catch (...) {
        }
        return ZP_LOGIKFEHLER;
    } catch (const std::exception& e) {
        try {
            letzterFehler() = e.what();
        } catch (...) {
        }
    } catch (...) {
        try {
            letzterFehler() = "unbekannter Fehler";
        } catch (...) {
        }
    }
    return ZP_FEHLER;
}

}  // namespace zeichenpult::intern
