#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include <cstdint>
#include <string>

#include "modell/MausInterface.h"

namespace zeichenpult::intern {

// A receiver of the user's own, as the board sees it: each question is a call into the user's
// code through the C interface.
class Gastempfaenger : public MausInterface {
public:
    Gastempfaenger(const zp_empfaenger_funktionen& funktionen, void* empfaenger)
        : funktionen(funktionen), empfaenger(empfaenger) {}

    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override;

private:
    const zp_empfaenger_funktionen funktionen;
    void* const empfaenger;

    bool fragen(std::int32_t welche, const std::string& name, std::int64_t x, std::int64_t y);
};

}  // namespace zeichenpult::intern
