// Writes a text of fuzzer-chosen bytes at a fuzzer-chosen anchor. Whatever the bytes, the text
// keeps them exactly, has one line more than it has "\n", and every pixel it draws lies inside
// its hit test's rectangle; drawn at the matrix's corner, its first line shows glyph by glyph
// what the font holds for each character, the box for anything else.
//
// Input: two selector bytes for the anchor (near the matrix, or an end of the range, from the
// following bytes), then the text's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "modell/Matrix.h"
#include "modell/Schrift.h"
#include "modell/Text.h"

using namespace zeichenpult::intern;

namespace {

std::int64_t anker(std::uint8_t wahl) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    switch (wahl % 4) {
        case 0:
            return static_cast<std::int64_t>(wahl) * 3 - 300;
        case 1:
            return kMax - wahl;
        case 2:
            return kMin + wahl;
        default:
            return static_cast<std::int64_t>(wahl) - 8;
    }
}

void pruefen(bool gut) {
    if (!gut) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 2) return 0;
    const std::int64_t x = anker(daten[0]);
    const std::int64_t y = anker(daten[1]);
    // Long texts say nothing more, and a run of every glyph is slow under the sanitizers.
    const std::string inhalt(reinterpret_cast<const char*>(daten + 2),
                             std::min<std::size_t>(groesse - 2, 1024));
    const auto t = NewText(x, y, inhalt);
    pruefen(t->GetText() == inhalt);
    const std::vector<std::u32string> zeilen = Schrift::Zeilen(inhalt);
    std::size_t umbrueche = 0;
    for (char c : inhalt) umbrueche += c == '\n' ? 1 : 0;
    pruefen(zeilen.size() == umbrueche + 1);

    Matrix m = NewMatrix();
    t->Zeichnen(m);
    const Matrix& gelesen = m;
    for (std::size_t px = 0; px < static_cast<std::size_t>(Matrix::Breite); ++px) {
        const Matrix::Spalte& spalte = gelesen.Punkte[px];
        for (auto it = std::find(spalte.begin(), spalte.end(), true); it != spalte.end();
             it = std::find(it + 1, spalte.end(), true))
            pruefen(t->IstEnthalten(static_cast<std::int64_t>(px), it - spalte.begin()));
    }

    // At the corner, the first line's glyphs one by one, as far as the matrix shows them.
    Matrix ecke = NewMatrix();
    NewText(0, 0, inhalt)->Zeichnen(ecke);
    const std::u32string& erste = zeilen.front();
    for (std::size_t i = 0; i < erste.size() && i < 66; ++i) {
        const Schrift::Glyphe& g = Schrift::Von(erste[i]);
        for (std::int64_t r = 0; r < Schrift::Hoehe; ++r)
            for (std::int64_t c = 0; c < Schrift::Breite; ++c) {
                const bool soll = (g.Zeilen[static_cast<std::size_t>(r)] >> (4 - c)) & 1;
                const std::int64_t px = static_cast<std::int64_t>(i) * Schrift::Zellbreite + c;
                if (px < Matrix::Breite) pruefen(ecke.IstGesetzt(px, r) == soll);
            }
    }
    return 0;
}
