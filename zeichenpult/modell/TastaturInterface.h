#pragma once

#include <string>

namespace zeichenpult::intern {

// A key listener; it is told the name of every key pressed, and of its release.
class TastaturInterface {
public:
    virtual ~TastaturInterface() = default;
    virtual void TasteGedrueckt(const std::string& name) = 0;
    virtual void TasteLosgelassen(const std::string&) {}
};

}  // namespace zeichenpult::intern
