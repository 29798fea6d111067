/*
 * Takes over a shape, a name and a receiver as one entry and describes it in a line that stays
 * printable when either pointer is null.
 */
#include "modell/Verschiebbar.h"

#include <utility>

namespace zeichenpult::intern {

Verschiebbar::Verschiebbar(std::unique_ptr<Geo> objekt, std::string name,
                           std::unique_ptr<MausInterface> empfaenger)
    : Objekt(std::move(objekt)), Name(std::move(name)), Empfaenger(std::move(empfaenger)) {}

std::string Verschiebbar::String() const {
    // With both pointers null and the name "a" this gives "Verschiebbar: a - -".
    return "Verschiebbar: " + Name + " " + (Objekt ? Objekt->String() : std::string("-")) + " " +
           (Empfaenger ? Empfaenger->String() : std::string("-"));
}

std::unique_ptr<Verschiebbar> NewVerschiebbar(std::unique_ptr<Geo> objekt, std::string name,
                                              std::unique_ptr<MausInterface> empfaenger) {
    // Built on the heap because the const unique_ptr members make an entry neither copyable nor
    // movable.
    return std::make_unique<Verschiebbar>(std::move(objekt), std::move(name),
                                          std::move(empfaenger));
}

}  // namespace zeichenpult::intern
