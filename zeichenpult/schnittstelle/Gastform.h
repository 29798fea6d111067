#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include <cstdint>

#include "modell/Geo.h"
#include "modell/Matrix.h"

namespace zeichenpult::intern {

// A shape of the user's own type, as the board sees it: every operation is a call into the
// user's code through the C interface. What that code throws arrives as a Gastausnahme.
class Gastform : public Geo {
public:
    Gastform(const zp_geo_funktionen& funktionen, void* objekt)
        : funktionen(funktionen), objekt(objekt) {}

    std::int64_t GetX() const override;
    std::int64_t GetY() const override;
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void SetX(std::int64_t x) override;
    void SetY(std::int64_t y) override;
    void Verschieben(std::int64_t x, std::int64_t y) override;
    void Zeichnen(Matrix& m) const override;

private:
    // A copy: the caller's table need not outlive the call that made this.
    const zp_geo_funktionen funktionen;
    void* const objekt;
};

}  // namespace zeichenpult::intern
