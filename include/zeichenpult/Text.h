#pragma once

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Bruecke.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace zeichenpult {

// A text on the board in its own pixel font: glyphs of 5 x 7 pixels in cells of 6 x 8, so the
// letters stand 6 pixels apart and the lines 8. The anchor is the top-left corner of the first
// glyph. The content is UTF-8: digits, A-Z, a-z, the umlauts, sharp s and the common signs have
// glyphs, any other character is drawn as a box, and "\n" starts a new line. It is hit inside
// the rectangle around its glyphs.
class Text : public Ankerform {
public:
    Text(std::int64_t x, std::int64_t y, const std::string& inhalt)
        : Text(detail::Griff(zp_text_neu(x, y, inhalt.data(), inhalt.size()))) {}
    Text(const Text& t) : Text(detail::Griff(zp_form_kopie(t.zpForm()))) {}
    Text& operator=(const Text& t) {
        Ankerform::operator=(t);
        return *this;
    }

    std::string GetText() const { return detail::text<const zp_form*>(zp_text_inhalt, zpForm()); }
    // From any thread: a text on the board is shown with its new content at once, only its old
    // and new pixels redrawn.
    void SetText(const std::string& inhalt) {
        detail::pruefen(zp_text_setzen(zpForm(), inhalt.data(), inhalt.size()));
    }

private:
    friend struct detail::Zugang;
    Text(detail::Blockbau b, std::int64_t x, std::int64_t y, const std::string& inhalt)
        : Text(detail::Griff(zp_text_im_block(b.raum, x, y, inhalt.data(), inhalt.size()))) {}
    explicit Text(detail::Griff g) : Ankerform(std::move(g)) {}
    zp_form* zpAbgeben() noexcept override {
        return typeid(*this) == typeid(Text) ? zpUebergeben() : nullptr;
    }
};

inline std::unique_ptr<Text> NewText(std::int64_t x, std::int64_t y, std::string inhalt) {
    return detail::Zugang::imBlock<Text>(ZP_TEXT, x, y, inhalt);
}

}  // namespace zeichenpult
