#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "modell/Ankerform.h"

namespace zeichenpult::intern {

class Text;

// Where a text that a surface holds goes when its content is set: the surface, which sets it
// under its lock and shows the change.
class Textwaechter {
public:
    virtual void Setzen(Text& t, std::string inhalt) = 0;

protected:
    ~Textwaechter() = default;
};

// A text in the board's pixel font (see Schrift): glyphs of 5 x 7 pixels in cells of 6 x 8, the
// anchor the top-left corner of the first glyph, each line 8 rows below the one before. The
// content is UTF-8; "\n" starts a new line, and a character the font has not, or a byte that is
// no UTF-8, is drawn as a box. It is hit inside the rectangle around its glyphs. The content may
// be read and set from any thread; every change counts up its Fassung.
class Text : public Ankerform {
public:
    Text(std::int64_t x, std::int64_t y, std::string inhalt);
    Text(const Text& t);
    Text& operator=(const Text& t);

    std::string GetText() const;
    // Through the surface that holds the text, which then shows it; at once without one.
    void SetText(std::string inhalt);
    // The surface that holds the text, and the setting it does under its own lock.
    void SetzeWaechter(Textwaechter* w) { waechter.store(w); }
    void Aendern(std::string inhalt);
    // How often the content was set: a text of another count may draw other pixels.
    std::uint64_t Fassung() const { return fassung.load(std::memory_order_acquire); }

    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    // "Text: X Y content".
    std::string String() const override;
    // The same for the text with its anchor at (x0, y0), for a text whose anchor lies elsewhere.
    bool IstEnthaltenBei(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y) const;
    void ZeichnenBei(Matrix& m, std::int64_t x0, std::int64_t y0) const;
    std::string StringBei(std::int64_t x0, std::int64_t y0) const;

private:
    mutable std::mutex mutex;
    std::string inhalt;
    // The content's lines as code points, and the length of the longest.
    std::vector<std::u32string> zeilen;
    std::size_t spalten = 0;
    std::atomic<std::uint64_t> fassung{0};
    std::atomic<Textwaechter*> waechter{nullptr};
};

std::unique_ptr<Text> NewText(std::int64_t x, std::int64_t y, std::string inhalt);

}  // namespace zeichenpult::intern
