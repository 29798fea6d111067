/*
 * Passes key presses and releases on to the user's functions and throws when one of them fails.
 */
#include "schnittstelle/Gasthoerer.h"

#include "flaeche/Gastausnahme.h"

namespace zeichenpult::intern {

void Gasthoerer::TasteGedrueckt(const std::string& name) {
    if (funktionen.gedrueckt(hoerer, name.data(), name.size()) != ZP_OK) Gastausnahme::Werfen();
}

void Gasthoerer::TasteLosgelassen(const std::string& name) {
    // Null for a listener made from zp_hoerer_funktionen.
    if (funktionen.losgelassen != nullptr &&
        funktionen.losgelassen(hoerer, name.data(), name.size()) != ZP_OK)
        Gastausnahme::Werfen();
}

}  // namespace zeichenpult::intern
