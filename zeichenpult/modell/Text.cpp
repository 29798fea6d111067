/*
 * Keeps a string and its decoded lines in step under one mutex, and hit-tests, draws and describes
 * them at a position. Setting goes through the registered Textwaechter if there is one, otherwise
 * straight to Aendern, which alone writes the content. The overrides without a position pass the
 * text's own anchor to their Bei counterparts, which do the work.
 */
#include "modell/Text.h"

#include <algorithm>
#include <utility>

#include "modell/Breitzahl.h"
#include "modell/Schrift.h"

namespace zeichenpult::intern {

Text::Text(std::int64_t x, std::int64_t y, std::string inhalt) : Ankerform(x, y) {
    Aendern(std::move(inhalt));
}

// A copy is on no surface.
Text::Text(const Text& t) : Ankerform(t.Anker.X, t.Anker.Y) { Aendern(t.GetText()); }

// Takes over anchor and content but keeps this text's own Textwaechter, so the new content still
// goes through it. GetText returns a copy, so the two texts' mutexes are not held together.
Text& Text::operator=(const Text& t) {
    if (this == &t) return *this;
    Anker = t.Anker;
    SetText(t.GetText());
    return *this;
}

std::string Text::GetText() const {
    const std::lock_guard<std::mutex> sperre(mutex);
    return inhalt;
}

void Text::SetText(std::string neu) {
    if (Textwaechter* w = waechter.load())
        w->Setzen(*this, std::move(neu));
    else
        Aendern(std::move(neu));
}

void Text::Aendern(std::string neu) {
    // Decoded before the lock, so readers wait only for the moves below, and before neu is moved
    // from.
    std::vector<std::u32string> z = Schrift::Zeilen(neu);
    std::size_t breiteste = 0;
    for (const std::u32string& zeile : z) breiteste = std::max(breiteste, zeile.size());
    const std::lock_guard<std::mutex> sperre(mutex);
    inhalt = std::move(neu);
    zeilen = std::move(z);
    spalten = breiteste;
    fassung.fetch_add(1, std::memory_order_acq_rel);
}

bool Text::IstEnthalten(std::int64_t x, std::int64_t y) const {
    return IstEnthaltenBei(Anker.X, Anker.Y, x, y);
}

void Text::Zeichnen(Matrix& m) const { ZeichnenBei(m, Anker.X, Anker.Y); }

std::string Text::String() const { return StringBei(Anker.X, Anker.Y); }

bool Text::IstEnthaltenBei(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y) const {
    std::size_t n = 0;
    std::size_t s = 0;
    {
        // Both sizes are read under one lock so that they belong to the same content.
        const std::lock_guard<std::mutex> sperre(mutex);
        n = zeilen.size();
        s = spalten;
    }
    if (s == 0) return false;
    // The rectangle around the glyphs: the last column and row of blank space are not part of it.
    const Int128 rechts = Int128{x0} + static_cast<Int128>(s) * Schrift::Zellbreite - 2;
    // Two lines with the longest of 3 characters at (0, 0) give rechts = 18 - 2 = 16 and unten =
    // 16 - 2 = 14, both inclusive.
    const Int128 unten = Int128{y0} + static_cast<Int128>(n) * Schrift::Zellhoehe - 2;
    return x >= x0 && x <= rechts && y >= y0 && y <= unten;
}

void Text::ZeichnenBei(Matrix& m, std::int64_t x, std::int64_t y) const {
    // Held for the whole drawing because zeile refers into zeilen, which Aendern replaces.
    const std::lock_guard<std::mutex> sperre(mutex);
    const Int128 x0 = x;
    const Int128 y0 = y;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const Int128 oben = y0 + static_cast<Int128>(z) * Schrift::Zellhoehe;
        // Lines wholly above or below the matrix set nothing; below, none of the later ones do.
        if (oben >= Matrix::Hoehe) break;
        if (oben + Schrift::Hoehe <= 0) continue;
        const std::u32string& zeile = zeilen[z];
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            const Int128 links = x0 + static_cast<Int128>(i) * Schrift::Zellbreite;
            if (links >= Matrix::Breite) break;
            // At links = -5 the glyph covers columns -5 to -1 and is skipped; at -4 its last
            // column falls on 0.
            if (links + Schrift::Breite <= 0) continue;
            const Schrift::Glyphe& g = Schrift::Von(zeile[i]);
            for (std::int64_t r = 0; r < Schrift::Hoehe; ++r) {
                const std::uint8_t bits = g.Zeilen[static_cast<std::size_t>(r)];
                for (std::int64_t c = 0; c < Schrift::Breite; ++c)
                    if ((bits >> (Schrift::Breite - 1 - c)) & 1)
                        m.setzePunkt(geklemmt(links + c), geklemmt(oben + r));
            }
        }
    }
}

std::string Text::StringBei(std::int64_t x, std::int64_t y) const {
    return "Text: " + std::to_string(x) + " " + std::to_string(y) + " " + GetText();
}

std::unique_ptr<Text> NewText(std::int64_t x, std::int64_t y, std::string inhalt) {
    return std::make_unique<Text>(x, y, std::move(inhalt));
}

}  // namespace zeichenpult::intern
