#pragma once

#include <string>

#include "Geo.h"
#include "MausInterface.h"

namespace zeichenpult {

// A draggable entry: a shape, its name and the receiver that approves every step.
// The entry only refers to its shape and receiver; whoever registers it keeps them alive.
class Verschiebbar {
public:
    Geo* Objekt = nullptr;
    std::string Name;
    MausInterface* Empfaenger = nullptr;

    std::string String() const;
};

}  // namespace zeichenpult
