#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Punkt.h>

#include <cstdint>
#include <string>

namespace zeichenpult {

// A shape built around an anchor point: it contains the point and takes over its accessors and
// its move operation unchanged, so moving or re-anchoring the shape moves all of it. Circle, line
// and rectangle are such shapes; none of them is a point.
class Ankerform : public Geo {
public:
    Punkt Anker;

    std::int64_t GetX() const final { return Anker.GetX(); }
    std::int64_t GetY() const final { return Anker.GetY(); }
    void SetX(std::int64_t x) final { Anker.SetX(x); }
    void SetY(std::int64_t y) final { Anker.SetY(y); }
    void Verschieben(std::int64_t x, std::int64_t y) final { Anker.Verschieben(x, y); }

    // Hit-tests, draws and writes itself as the board's shape of its type does.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        const zp_werte w = zpWerte();
        return zp_werte_ist_enthalten(zpArt(), &w, zpInhalt(), x, y);
    }
    void Zeichnen(Matrix& m) const override {
        const zp_werte w = zpWerte();
        zp_werte_zeichnen(zpArt(), &w, zpInhalt(), detail::Zugang::griff(m));
    }
    std::string String() const override {
        const zp_werte w = zpWerte();
        std::string text(zp_werte_text(zpArt(), &w, zpInhalt(), nullptr, 0), '\0');
        text.resize(zp_werte_text(zpArt(), &w, zpInhalt(), text.data(), text.size()));
        return text;
    }

protected:
    Ankerform(std::int64_t x, std::int64_t y) : Anker(x, y) {}
    Ankerform(const Ankerform&) = default;
    Ankerform& operator=(const Ankerform&) = default;

private:
    // The board's type it draws as, and its fields as values.
    virtual std::int32_t zpArt() const { return ZP_PUNKT; }
    virtual zp_werte zpWerte() const { return zp_werte{Anker.X, Anker.Y, 0, 0, {}}; }
    // A text's content; null for any other type.
    virtual const zp_form* zpInhalt() const { return nullptr; }
};

}  // namespace zeichenpult
