#include "schnittstelle/Gasthoerer.h"

#include "flaeche/Gastausnahme.h"

namespace zeichenpult::intern {

void Gasthoerer::TasteGedrueckt(const std::string& name) {
    if (funktionen.taste(hoerer, name.data(), name.size()) != ZP_OK) Gastausnahme::Werfen();
}

}  // namespace zeichenpult::intern
