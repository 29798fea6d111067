/*
 * Forwards the board's shape operations to the user's functions, with objekt as the first
 * argument. Results come back through out parameters, and pruefen turns a status other than ZP_OK
 * into an exception.
 */
#include "schnittstelle/Gastform.h"

#include "flaeche/Gastausnahme.h"
#include "schnittstelle/Handgriffe.h"

namespace zeichenpult::intern {

namespace {
void pruefen(zp_status status) {
    if (status != ZP_OK) Gastausnahme::Werfen();
}
}  // namespace

std::int64_t Gastform::GetX() const {
    std::int64_t x = 0;
    pruefen(funktionen.get_x(objekt, &x));
    return x;
}

std::int64_t Gastform::GetY() const {
    std::int64_t y = 0;
    pruefen(funktionen.get_y(objekt, &y));
    return y;
}

bool Gastform::IstEnthalten(std::int64_t x, std::int64_t y) const {
    bool ja = false;
    pruefen(funktionen.ist_enthalten(objekt, x, y, &ja));
    return ja;
}

void Gastform::SetX(std::int64_t x) { pruefen(funktionen.set_x(objekt, x)); }
void Gastform::SetY(std::int64_t y) { pruefen(funktionen.set_y(objekt, y)); }
void Gastform::Verschieben(std::int64_t x, std::int64_t y) {
    pruefen(funktionen.verschieben(objekt, x, y));
}
void Gastform::Zeichnen(Matrix& m) const {
    // The handle is m's own address, not a copy, so the user's code draws straight into the
    // board's matrix.
    pruefen(funktionen.zeichnen(objekt, Handgriffe::Von(&m)));
}

}  // namespace zeichenpult::intern
