/*
 * Gives shapes a fallback text from their position, like "Geo(3 4)".
 */
#include "modell/Geo.h"

namespace zeichenpult::intern {

std::string Geo::String() const {
    return "Geo(" + std::to_string(GetX()) + " " + std::to_string(GetY()) + ")";
}

}  // namespace zeichenpult::intern
