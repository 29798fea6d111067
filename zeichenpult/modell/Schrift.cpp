/*
 * Holds a 5 x 7 pixel font as readable text and turns UTF-8 into lines of code points. On the
 * first lookup lesen parses the glyph text into a table sorted by character, which tabelle keeps
 * for the rest of the run; Von and Hat search it by bisection through finden. The decoder zeichen
 * serves both sides: it reads the character names in the glyph text and the strings given to
 * Zeilen.
 */
#include "modell/Schrift.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace zeichenpult::intern {

namespace {

// The glyphs as they look: each one's character on a line of its own ("Leerzeichen" for the
// blank), then its seven rows of five cells, '#' set and '.' clear. Letters sit on the bottom
// row; g, j, p, q and y reach it with their tails, their bodies a row higher.
constexpr std::string_view glyphen = R"(
Leerzeichen
.....
.....
.....
.....
.....
.....
.....
!
..#..
..#..
..#..
..#..
..#..
.....
..#..
"
.#.#.
.#.#.
.....
.....
.....
.....
.....
#
.#.#.
.#.#.
#####
.#.#.
#####
.#.#.
.#.#.
$
..#..
.####
#.#..
.###.
..#.#
####.
..#..
%
##...
##..#
...#.
..#..
.#...
#..##
...##
&
.##..
#..#.
#.#..
.#...
#.#.#
#..#.
.##.#
'
..#..
..#..
.....
.....
.....
.....
.....
(
...#.
..#..
.#...
.#...
.#...
..#..
...#.
)
.#...
..#..
...#.
...#.
...#.
..#..
.#...
*
.....
..#..
#.#.#
.###.
#.#.#
..#..
.....
+
.....
..#..
..#..
#####
..#..
..#..
.....
,
.....
.....
.....
.....
.##..
..#..
.#...
-
.....
.....
.....
#####
.....
.....
.....
.
.....
.....
.....
.....
.....
.##..
.##..
/
.....
....#
...#.
..#..
.#...
#....
.....
0
.###.
#...#
#..##
#.#.#
##..#
#...#
.###.
1
..#..
.##..
..#..
..#..
..#..
..#..
.###.
2
.###.
#...#
....#
...#.
..#..
.#...
#####
3
#####
...#.
..#..
...#.
....#
#...#
.###.
4
...#.
..##.
.#.#.
#..#.
#####
...#.
...#.
5
#####
#....
####.
....#
....#
#...#
.###.
6
..##.
.#...
#....
####.
#...#
#...#
.###.
7
#####
....#
...#.
..#..
.#...
.#...
.#...
8
.###.
#...#
#...#
.###.
#...#
#...#
.###.
9
.###.
#...#
#...#
.####
....#
...#.
.##..
:
.....
.##..
.##..
.....
.##..
.##..
.....
;
.....
.##..
.##..
.....
.##..
..#..
.#...
<
...#.
..#..
.#...
#....
.#...
..#..
...#.
=
.....
.....
#####
.....
#####
.....
.....
>
.#...
..#..
...#.
....#
...#.
..#..
.#...
?
.###.
#...#
....#
...#.
..#..
.....
..#..
@
.###.
#...#
....#
.##.#
#.#.#
#.#.#
.###.
A
.###.
#...#
#...#
#####
#...#
#...#
#...#
B
####.
#...#
#...#
####.
#...#
#...#
####.
C
.###.
#...#
#....
#....
#....
#...#
.###.
D
###..
#..#.
#...#
#...#
#...#
#..#.
###..
E
#####
#....
#....
####.
#....
#....
#####
F
#####
#....
#....
####.
#....
#....
#....
G
.###.
#...#
#....
#.###
#...#
#...#
.####
H
#...#
#...#
#...#
#####
#...#
#...#
#...#
I
.###.
..#..
..#..
..#..
..#..
..#..
.###.
J
..###
...#.
...#.
...#.
...#.
#..#.
.##..
K
#...#
#..#.
#.#..
##...
#.#..
#..#.
#...#
L
#....
#....
#....
#....
#....
#....
#####
M
#...#
##.##
#.#.#
#.#.#
#...#
#...#
#...#
N
#...#
#...#
##..#
#.#.#
#..##
#...#
#...#
O
.###.
#...#
#...#
#...#
#...#
#...#
.###.
P
####.
#...#
#...#
####.
#....
#....
#....
Q
.###.
#...#
#...#
#...#
#.#.#
#..#.
.##.#
R
####.
#...#
#...#
####.
#.#..
#..#.
#...#
S
.####
#....
#....
.###.
....#
....#
####.
T
#####
..#..
..#..
..#..
..#..
..#..
..#..
U
#...#
#...#
#...#
#...#
#...#
#...#
.###.
V
#...#
#...#
#...#
#...#
#...#
.#.#.
..#..
W
#...#
#...#
#...#
#.#.#
#.#.#
#.#.#
.#.#.
X
#...#
#...#
.#.#.
..#..
.#.#.
#...#
#...#
Y
#...#
#...#
.#.#.
..#..
..#..
..#..
..#..
Z
#####
....#
...#.
..#..
.#...
#....
#####
[
.###.
.#...
.#...
.#...
.#...
.#...
.###.
\
.....
#....
.#...
..#..
...#.
....#
.....
]
.###.
...#.
...#.
...#.
...#.
...#.
.###.
^
..#..
.#.#.
#...#
.....
.....
.....
.....
_
.....
.....
.....
.....
.....
.....
#####
`
.#...
..#..
.....
.....
.....
.....
.....
a
.....
.....
.###.
....#
.####
#...#
.####
b
#....
#....
#.##.
##..#
#...#
#...#
####.
c
.....
.....
.###.
#....
#....
#...#
.###.
d
....#
....#
.##.#
#..##
#...#
#...#
.####
e
.....
.....
.###.
#...#
#####
#....
.###.
f
..##.
.#..#
.#...
###..
.#...
.#...
.#...
g
.....
.....
.####
#...#
.####
....#
.###.
h
#....
#....
#.##.
##..#
#...#
#...#
#...#
i
..#..
.....
.##..
..#..
..#..
..#..
.###.
j
...#.
.....
..##.
...#.
...#.
#..#.
.##..
k
#....
#....
#..#.
#.#..
##...
#.#..
#..#.
l
.##..
..#..
..#..
..#..
..#..
..#..
.###.
m
.....
.....
##.#.
#.#.#
#.#.#
#...#
#...#
n
.....
.....
#.##.
##..#
#...#
#...#
#...#
o
.....
.....
.###.
#...#
#...#
#...#
.###.
p
.....
.....
####.
#...#
####.
#....
#....
q
.....
.....
.####
#...#
.####
....#
....#
r
.....
.....
#.##.
##..#
#....
#....
#....
s
.....
.....
.###.
#....
.###.
....#
####.
t
.#...
.#...
###..
.#...
.#...
.#..#
..##.
u
.....
.....
#...#
#...#
#...#
#..##
.##.#
v
.....
.....
#...#
#...#
#...#
.#.#.
..#..
w
.....
.....
#...#
#...#
#.#.#
#.#.#
.#.#.
x
.....
.....
#...#
.#.#.
..#..
.#.#.
#...#
y
.....
.....
#...#
#...#
.####
....#
.###.
z
.....
.....
#####
...#.
..#..
.#...
#####
{
...#.
..#..
..#..
.#...
..#..
..#..
...#.
|
..#..
..#..
..#..
..#..
..#..
..#..
..#..
}
.#...
..#..
..#..
...#.
..#..
..#..
.#...
~
.....
.....
.#...
#.#.#
...#.
.....
.....
Ä
#...#
.....
.###.
#...#
#####
#...#
#...#
Ö
#...#
.....
.###.
#...#
#...#
#...#
.###.
Ü
#...#
.....
#...#
#...#
#...#
#...#
.###.
ä
.#.#.
.....
.###.
....#
.####
#...#
.####
ö
.#.#.
.....
.###.
#...#
#...#
#...#
.###.
ü
.#.#.
.....
#...#
#...#
#...#
#..##
.##.#
ß
.##..
#..#.
#..#.
#.##.
#...#
#...#
#.##.
°
.##..
#..#.
#..#.
.##..
.....
.....
.....
§
.###.
#....
.##..
#..#.
.##..
...#.
###..
€
..###
.#...
####.
.#...
####.
.#...
..###
)";

// The box drawn for a character the font has not.
constexpr Schrift::Glyphe kasten{{0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F}};

// The first code point of text at i, and where the next one starts; U+FFFD for a byte that
// starts no well-formed sequence, which then counts alone.
std::pair<char32_t, std::size_t> zeichen(std::string_view text, std::size_t i) {
    constexpr char32_t ersatz = 0xFFFD;
    // There is no bounds check here: i must lie inside text, and the continuation bytes are read
    // only after the length test below.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return {c, i + 1};
    std::size_t laenge = 0;
    char32_t wert = 0;
    char32_t kleinster = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII, and bytes from
    // F5 up because they would lead beyond U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        laenge = 2;
        wert = c & 0x1F;
        // The smallest value that needs this many bytes; a smaller result is an overlong form and
        // is refused at the end.
        kleinster = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        laenge = 3;
        wert = c & 0x0F;
        kleinster = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        laenge = 4;
        wert = c & 0x07;
        kleinster = 0x10000;
    } else {
        return {ersatz, i + 1};
    }
    // A sequence cut off by the end of the text. Since i is below the size, the subtraction cannot
    // wrap around.
    if (text.size() - i < laenge) return {ersatz, i + 1};
    for (std::size_t k = 1; k < laenge; ++k) {
        // Only the lead byte is given up, so the bytes after it are looked at afresh: E2 82 41
        // yields U+FFFD twice and then A, and the A is not swallowed.
        if ((b(i + k) & 0xC0) != 0x80) return {ersatz, i + 1};
        // Each continuation byte adds six bits: for C3 A4, wert goes from 3 to (3 << 6) | 0x24 =
        // 0xE4, which is ä.
        wert = (wert << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    if (wert < kleinster || (wert >= 0xD800 && wert <= 0xDFFF) || wert > 0x10FFFF)
        return {ersatz, i + 1};
    return {wert, i + laenge};
}

struct Eintrag {
    char32_t Zeichen;
    Schrift::Glyphe Glyphe;
};

// The table read from the glyphs above, sorted by character.
std::vector<Eintrag> lesen() {
    std::vector<Eintrag> tabelle;
    std::size_t pos = 0;
    // Returns the line at pos without its newline and moves pos past it; after a last line without
    // a newline, pos is at the end, so the reading loop stops.
    const auto zeile = [&]() -> std::string_view {
        const std::size_t ende = glyphen.find('\n', pos);
        const std::string_view z = glyphen.substr(pos, ende - pos);
        pos = ende == std::string_view::npos ? glyphen.size() : ende + 1;
        return z;
    };
    // The raw string begins with a newline, so its first line is empty. Left in place, it would be
    // taken for a name and "Leerzeichen" for a row of cells.
    zeile();
    while (pos < glyphen.size()) {
        const std::string_view name = zeile();
        // The rows must start at zero, because the cells are shifted into them.
        Eintrag e{};
        // Names beyond ASCII are decoded as UTF-8, so the compiler must store the literal in that
        // encoding; as a single Latin-1 byte, Ä would be entered as U+FFFD.
        e.Zeichen = name == "Leerzeichen" ? U' ' : zeichen(name, 0).first;
        for (std::size_t r = 0; r < static_cast<std::size_t>(Schrift::Hoehe); ++r) {
            const std::string_view z = zeile();
            // The table is this file's own: a malformed glyph is a fault of the build.
            if (z.size() != static_cast<std::size_t>(Schrift::Breite)) std::abort();
            // Shifting in from the right leaves the leftmost cell in bit 4 and the rightmost in
            // bit 0: "#...#" becomes 0x11 and ".###." becomes 0x0E.
            for (char p : z)
                e.Glyphe.Zeilen[r] =
                    static_cast<std::uint8_t>((e.Glyphe.Zeilen[r] << 1) | (p == '#' ? 1 : 0));
        }
        tabelle.push_back(e);
    }
    // The bisection in finden depends on this order. A character listed twice would leave it open
    // which of its glyphs is found, as the sort is not stable.
    std::sort(tabelle.begin(), tabelle.end(),
              [](const Eintrag& a, const Eintrag& b) { return a.Zeichen < b.Zeichen; });
    return tabelle;
}

const std::vector<Eintrag>& tabelle() {
    // Built once, on the first call, even if several threads arrive together. The vector is not
    // changed afterwards, so pointers and references into it stay valid.
    static const std::vector<Eintrag> t = lesen();
    return t;
}

const Eintrag* finden(char32_t c) {
    const std::vector<Eintrag>& t = tabelle();
    // This gives the first entry not below c, which may be the end or a larger character; hence
    // the two tests that follow, the end first.
    const auto it = std::lower_bound(t.begin(), t.end(), c,
                                     [](const Eintrag& e, char32_t z) { return e.Zeichen < z; });
    return it != t.end() && it->Zeichen == c ? &*it : nullptr;
}

}  // namespace

// The reference points into the lasting table or to kasten, so callers need not copy the glyph.
// U+FFFD has no entry, so ill-formed input shows as the box.
const Schrift::Glyphe& Schrift::Von(char32_t c) {
    const Eintrag* e = finden(c);
    return e != nullptr ? e->Glyphe : kasten;
}

bool Schrift::Hat(char32_t c) { return finden(c) != nullptr; }

// Splits at each newline, so there is always one line more than there are newlines: empty text
// gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::u32string> Schrift::Zeilen(std::string_view utf8) {
    std::vector<std::u32string> zeilen(1);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, weiter] = zeichen(utf8, i);
        // The next position is at least one byte further, even for ill-formed input, so the loop
        // ends.
        i = weiter;
        if (c == U'\n') {
            // Drops one carriage return directly before the newline, so "a\r\nb" gives "a" and
            // "b"; one anywhere else stays in its line as a character.
            if (!zeilen.back().empty() && zeilen.back().back() == U'\r') zeilen.back().pop_back();
            zeilen.emplace_back();
        } else {
            zeilen.back().push_back(c);
        }
    }
    return zeilen;
}

}  // namespace zeichenpult::intern
