#pragma once

#include <cstddef>
#include <cstdint>

#include "modell/Breitzahl.h"
#include "modell/Geo.h"
#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

// What a shape was drawn from, for a shape of exactly one of the board's five types: its type and
// the fields its drawing depends on, and the cells it wrote then. Those shapes draw only through
// setzePunkt and depend on nothing else, so while the fields are the same, the shape draws the
// same pixels again. Any other type, a learner's own or one derived from the four, may draw
// anything; it is Fremd.
struct Abdruck {
    enum class Art : std::uint8_t { Fremd, Punkt, Kreis, Linie, Rechteck, Text };

    // The shape's fingerprint; Fremd for a shape of any other type.
    static Abdruck Von(const Geo& g);
    // Which of the four g is exactly; Fremd for any other type.
    static Art TypVon(const Geo& g);

    // Whether g, the shape this was taken from, would draw the same pixels now; never for a
    // shape of another type.
    bool Gleich(const Geo& g) const;

    Art Typ = Art::Fremd;
    std::int64_t X = 0;
    std::int64_t Y = 0;
    // The radius of a circle; the exact extent of a line or rectangle; the count of a text's
    // contents.
    Int128 A = 0;
    Int128 B = 0;
    // The cells the shape wrote when it was drawn.
    Zellbereich Spur;
    // Where it stands in its list.
    std::size_t Index = 0;
    // For a shape whose fields lie in a program's face: where X and the radius or Breite lie
    // there, so that comparing reads the fields alone.
    bool ImGesicht = false;
    std::uint8_t GesichtXy = 0;
    std::uint8_t GesichtAb = 0;
};

}  // namespace zeichenpult::intern
