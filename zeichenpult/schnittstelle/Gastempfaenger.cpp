/*
 * Puts the three mouse questions to one function of the user's, told apart by a constant. A status
 * other than ZP_OK becomes a C++ exception again through Gastausnahme::Werfen.
 */
#include "schnittstelle/Gastempfaenger.h"

#include "flaeche/Gastausnahme.h"

namespace zeichenpult::intern {

bool Gastempfaenger::fragen(std::int32_t welche, const std::string& name, std::int64_t x,
                            std::int64_t y) {
    // Stays false when the function reports ZP_OK without writing an answer.
    bool antwort = false;
    if (funktionen.frage(empfaenger, welche, name.data(), name.size(), x, y, &antwort) != ZP_OK)
        Gastausnahme::Werfen();
    return antwort;
}

bool Gastempfaenger::MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) {
    return fragen(ZP_ANGEKLICKT, name, x, y);
}
bool Gastempfaenger::MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) {
    return fragen(ZP_LOSGELASSEN, name, x, y);
}
bool Gastempfaenger::MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) {
    return fragen(ZP_VERSCHOBEN, name, x, y);
}

}  // namespace zeichenpult::intern
