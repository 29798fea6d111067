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
class Text : public Ankerform, public detail::Blockplatz<ZP_TEXT> {
public:
    Text(std::int64_t x, std::int64_t y, const std::string& inhalt)
        : Ankerform(x, y), zpText(zp_text_neu(0, 0, inhalt.data(), inhalt.size())) {}
    Text(const Text& t) : Ankerform(t), zpText(zp_form_kopie(t.zpText.h())) {}
    Text& operator=(const Text& t) {
        if (this == &t) return *this;
        Ankerform::operator=(t);
        SetText(t.GetText());
        return *this;
    }

    std::string GetText() const { return detail::text<const zp_form*>(zp_text_inhalt, zpText.h()); }
    // From any thread: a text on the board is shown with its new content at once, only its old
    // and new pixels redrawn.
    void SetText(const std::string& inhalt) {
        detail::pruefen(zp_text_setzen(zpText.h(), inhalt.data(), inhalt.size()));
    }

private:
    // The content lives in a text of the board's, which the board takes over with this one.
    detail::Griff zpText;

    std::int32_t zpArt() const override { return ZP_TEXT; }
    zp_werte zpWerte() const override { return zp_werte{Anker.X, Anker.Y, 0, 0, {}}; }
    const zp_form* zpInhalt() const override { return zpText.h(); }
    zp_form* zpAbgeben(bool behalten) noexcept override {
        if (typeid(*this) != typeid(Text) || !zpText.eigen()) return nullptr;
        zp_form* f =
            zp_feldform_neu(this, ZP_TEXT, &Anker.X, nullptr, nullptr, zpText.h(), behalten);
        if (f != nullptr) zpText.abgeben();
        return f;
    }
};

inline std::unique_ptr<Text> NewText(std::int64_t x, std::int64_t y, std::string inhalt) {
    return std::make_unique<Text>(x, y, inhalt);
}

}  // namespace zeichenpult
