#include "Gasthoerer.h"

#include "Gastausnahme.h"

namespace zeichenpult::intern {

void Gasthoerer::TasteGedrueckt(const std::string& name) {
    if (funktionen.taste(hoerer, name.data(), name.size()) != ZP_OK) Gastausnahme::Werfen();
}

}  // namespace zeichenpult::intern
