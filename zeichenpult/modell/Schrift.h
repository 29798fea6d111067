#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zeichenpult::intern {

// The board's own pixel font: every glyph 5 pixels wide and 7 high, set in a cell of 6 x 8, so
// that one blank column and one blank row part it from the next. Digits, the letters A-Z and
// a-z, Ä Ö Ü ä ö ü ß, the printable ASCII signs and ° § €; anything else is drawn as a box.
class Schrift {
public:
    static constexpr std::int64_t Breite = 5;
    static constexpr std::int64_t Hoehe = 7;
    static constexpr std::int64_t Zellbreite = 6;
    static constexpr std::int64_t Zellhoehe = 8;

    // Row by row from the top: bit 4 is the leftmost pixel, bit 0 the rightmost.
    struct Glyphe {
        std::array<std::uint8_t, static_cast<std::size_t>(Hoehe)> Zeilen{};
    };

    // The glyph of code point c; the box for one the font has not.
    static const Glyphe& Von(char32_t c);
    // Whether the font has a glyph of its own for c.
    static bool Hat(char32_t c);
    // The text's lines as code points: "\n" ends a line, "\r" before it is dropped, and each
    // byte that is not part of well-formed UTF-8 becomes U+FFFD, which is drawn as the box.
    static std::vector<std::u32string> Zeilen(std::string_view utf8);
};

}  // namespace zeichenpult::intern
