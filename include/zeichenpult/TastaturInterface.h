#pragma once

#include <string>

namespace zeichenpult {

// A key listener; it is told the name of every key pressed (once a press: a held key's repeat is
// no press) and, if it wants, of its release.
class TastaturInterface {
public:
    virtual ~TastaturInterface() = default;
    virtual void TasteGedrueckt(const std::string& name) = 0;
    virtual void TasteLosgelassen(const std::string&) {}
};

}  // namespace zeichenpult
