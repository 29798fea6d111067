#include "modell/Matrix.h"

namespace zeichenpult::intern {

namespace {
// The background every new matrix starts from; nothing writes to it.
const Matrix basis{};
}  // namespace

Matrix NewMatrix() { return basis; }

}  // namespace zeichenpult::intern
