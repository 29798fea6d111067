/*
 * Supplies the default receiver text, which Verschiebbar::String appends to an entry's
 * description.
 */
#include <zeichenpult/MausInterface.h>

namespace zeichenpult {

std::string MausInterface::String() const { return "MausInterface"; }

}  // namespace zeichenpult
