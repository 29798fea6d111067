#pragma once

#include <cstdint>
#include <string>

#include "modell/Matrix.h"

namespace zeichenpult::intern {

// The interface of every board shape.
class Geo {
public:
    virtual ~Geo() = default;

    virtual std::int64_t GetX() const = 0;
    virtual std::int64_t GetY() const = 0;
    virtual bool IstEnthalten(std::int64_t x, std::int64_t y) const = 0;
    virtual void SetX(std::int64_t x) = 0;
    virtual void SetY(std::int64_t y) = 0;
    virtual void Verschieben(std::int64_t x, std::int64_t y) = 0;
    virtual void Zeichnen(Matrix& m) const = 0;

    // Shapes with a text form of their own override this; others get a generic one.
    virtual std::string String() const;
};

}  // namespace zeichenpult::intern
