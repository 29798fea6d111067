#include "flaeche/Gastausnahme.h"

namespace zeichenpult::intern {

namespace {
// What the exception says that the last callback on this thread answered with.
Gastausnahme::Angaben& gastangaben() {
    static thread_local Gastausnahme::Angaben angaben;
    return angaben;
}
}  // namespace

void Gastausnahme::Setzen(Angaben a) { gastangaben() = std::move(a); }

void Gastausnahme::Werfen() { throw Gastausnahme(std::exchange(gastangaben(), Angaben{})); }

}  // namespace zeichenpult::intern
