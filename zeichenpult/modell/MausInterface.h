#pragma once

#include <cstdint>
#include <string>

namespace zeichenpult::intern {

// The receiver of a draggable entry; x and y are the shape's anchor at the moment of the call,
// and the answer says whether the board may go on.
class MausInterface {
public:
    virtual ~MausInterface() = default;
    virtual bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    virtual bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    virtual bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) = 0;
    // Generic text used by the entry's text form.
    virtual std::string String() const;
};

}  // namespace zeichenpult::intern
