#include "Anzeige.h"

namespace zeichenpult {

void Anzeige::SetzeSkalierung() {}

}  // namespace zeichenpult
