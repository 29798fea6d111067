#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include <string>

#include "modell/TastaturInterface.h"

namespace zeichenpult::intern {

// A key listener of the user's own, as the board sees it.
class Gasthoerer : public TastaturInterface {
public:
    Gasthoerer(const zp_hoerer_funktionen& funktionen, void* hoerer)
        : funktionen{funktionen.taste, nullptr}, hoerer(hoerer) {}
    Gasthoerer(const zp_tasten_funktionen& funktionen, void* hoerer)
        : funktionen(funktionen), hoerer(hoerer) {}

    void TasteGedrueckt(const std::string& name) override;
    void TasteLosgelassen(const std::string& name) override;

private:
    const zp_tasten_funktionen funktionen;
    void* const hoerer;
};

}  // namespace zeichenpult::intern
