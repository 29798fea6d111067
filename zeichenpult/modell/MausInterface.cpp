/*
 * Supplies the fixed default text for receivers that do not override String.
 */
#include "modell/MausInterface.h"

namespace zeichenpult::intern {

std::string MausInterface::String() const { return "MausInterface"; }

}  // namespace zeichenpult::intern
