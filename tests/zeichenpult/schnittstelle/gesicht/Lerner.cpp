#include "Lerner.h"

#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Rechteck.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace lerner {

namespace {

class Eigenes : public zeichenpult::Rechteck {
public:
    Eigenes(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h, bool werfen)
        : zeichenpult::Rechteck(x, y, b, h), werfen(werfen) {}
    void Zeichnen(zeichenpult::Matrix& m) const override {
        zeichenpult::Rechteck::Zeichnen(m);
        if (werfen) throw std::runtime_error("kaputt");
    }

private:
    bool werfen;
};

// The public face of a surface the test owns.
std::unique_ptr<zeichenpult::Malflaeche> ansicht(zp_flaeche* fl) {
    return std::unique_ptr<zeichenpult::Malflaeche>(zeichenpult::detail::Zugang::flaeche(fl));
}

zeichenpult::Geo* geo(const Form& f) { return static_cast<zeichenpult::Geo*>(f.geo); }

// Hands the shape over as a program does; the pointers it kept stay its own.
Form hinzu(zp_flaeche* fl, std::unique_ptr<zeichenpult::Geo> form, void* ausdehnung, void* kreis) {
    Form f{static_cast<zeichenpult::Geo*>(form.get()), ausdehnung, kreis};
    ansicht(fl)->Hinzu(std::move(form));
    return f;
}

}  // namespace

Form Rechteck(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    auto r = zeichenpult::NewRechteck(x, y, b, h);
    void* a = static_cast<zeichenpult::Ausdehnungsform*>(r.get());
    return hinzu(fl, std::move(r), a, nullptr);
}

Form Kreis(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t r) {
    auto k = zeichenpult::NewKreis(x, y, r);
    void* kreis = k.get();
    return hinzu(fl, std::move(k), nullptr, kreis);
}

Form Linie(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    auto l = zeichenpult::NewLinie(x, y, b, h);
    void* a = static_cast<zeichenpult::Ausdehnungsform*>(l.get());
    return hinzu(fl, std::move(l), a, nullptr);
}

Form EigenesRechteck(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h,
                     bool werfen) {
    auto e = std::make_unique<Eigenes>(x, y, b, h, werfen);
    void* a = static_cast<zeichenpult::Ausdehnungsform*>(e.get());
    return hinzu(fl, std::move(e), a, nullptr);
}

void Verschieben(const Form& f, std::int64_t dx, std::int64_t dy) {
    // Once through the operation, once through the fields themselves.
    geo(f)->Verschieben(dx, 0);
    if (f.ausdehnung != nullptr)
        static_cast<zeichenpult::Ausdehnungsform*>(f.ausdehnung)->Anker.Y += dy;
    if (f.kreis != nullptr) static_cast<zeichenpult::Kreis*>(f.kreis)->Anker.Y += dy;
}

void Ausdehnen(const Form& f, std::int64_t b, std::int64_t h) {
    if (auto* a = static_cast<zeichenpult::Ausdehnungsform*>(f.ausdehnung)) {
        a->Breite = b;
        a->Hoehe = h;
    }
    if (f.kreis != nullptr) static_cast<zeichenpult::Kreis*>(f.kreis)->Radius = b;
}

std::string Text(const Form& f) { return geo(f)->String(); }

std::string Kopien(const Form& f) {
    auto& form = *static_cast<zeichenpult::Ausdehnungsform*>(f.ausdehnung);
    const zeichenpult::Ausdehnungsform kopie(form);
    zeichenpult::Ausdehnungsform zugewiesen(0, 0, 0, 0);
    zugewiesen = form;
    form.Verschieben(1, 1);
    return kopie.String() + "|" + zugewiesen.String() + "|" + form.String();
}

std::string Objekte(zp_flaeche* fl) {
    std::string text;
    for (const zeichenpult::Geo* g : ansicht(fl)->Objekte()) text += g->String() + "\n";
    return text;
}

}  // namespace lerner
