#pragma once

#include <zeichenpult/Bruecke.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Punkt.h>

#include <cstdint>
#include <string>
#include <utility>

namespace zeichenpult {

// A shape built around an anchor point: it contains the point and takes over its accessors and
// its move operation unchanged, so moving or re-anchoring the shape moves all of it. Circle, line
// and rectangle are such shapes; none of them is a point.
class Ankerform : public Geo, public detail::Blockplatz {
public:
    // Also holds the board's shape with all the fields, so that a face is no larger than it must
    // be: a program makes many.
    Punkt Anker;

    std::int64_t GetX() const final { return Anker.GetX(); }
    std::int64_t GetY() const final { return Anker.GetY(); }
    void SetX(std::int64_t x) final { Anker.SetX(x); }
    void SetY(std::int64_t y) final { Anker.SetY(y); }
    void Verschieben(std::int64_t x, std::int64_t y) final { Anker.Verschieben(x, y); }

    // The board's shape that holds the fields hit-tests, draws and writes itself.
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return zp_form_ist_enthalten(zpForm(), x, y);
    }
    void Zeichnen(Matrix& m) const override {
        zp_form_zeichnen(zpForm(), detail::Zugang::griff(m));
    }
    std::string String() const override {
        return detail::text<const zp_form*>(zp_form_text, zpForm());
    }

protected:
    Ankerform(std::int64_t x, std::int64_t y) : Ankerform(detail::Griff(zp_punkt_neu(x, y))) {}
    explicit Ankerform(detail::Griff g) : Ankerform(std::move(g), detail::Felder(g.h())) {}
    Ankerform(detail::Griff&& g, const detail::Felder& f) : Anker(std::move(g), f) {}
    Ankerform(const Ankerform& a) : Ankerform(detail::Griff(zp_form_kopie(a.zpForm()))) {}
    Ankerform& operator=(const Ankerform& a) {
        if (!zp_form_zuweisen(zpForm(), a.zpForm())) Anker = a.Anker;
        return *this;
    }
    zp_form* zpForm() const { return Anker.griff.h(); }
    // The board's shape for the board to take over (see Geo); null once it has.
    zp_form* zpUebergeben() noexcept { return Anker.griff.abgeben(); }
};

}  // namespace zeichenpult
