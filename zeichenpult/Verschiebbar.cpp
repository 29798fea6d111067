/*
 * Builds the one-line text of a draggable entry, with "-" for an unset shape or receiver.
 */
#include "Verschiebbar.h"

namespace zeichenpult {

std::string Verschiebbar::String() const {
    return "Verschiebbar: " + Name + " " + (Objekt ? Objekt->String() : std::string("-")) + " " +
           (Empfaenger ? Empfaenger->String() : std::string("-"));
}

}  // namespace zeichenpult
