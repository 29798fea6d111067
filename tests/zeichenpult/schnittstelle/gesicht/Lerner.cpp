/*
 * Plays a program that makes shapes through the public headers, hands them to a surface and goes
 * on changing them. Each function reaches the surface through a short-lived view on the test's
 * handle. Hinzu gives the shape away, while the raw pointers in a Form stay behind for later calls
 * and are good only as long as the surface keeps the shape.
 */
#include "Lerner.h"

#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Text.h>
#include <zeichenpult/Verschiebbar.h>

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lerner {

namespace {

class Eigenes : public zeichenpult::Rechteck {
public:
    Eigenes(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h, bool werfen)
        : zeichenpult::Rechteck(x, y, b, h), werfen(werfen) {}
    void Zeichnen(zeichenpult::Matrix& m) const override {
        zeichenpult::Rechteck::Zeichnen(m);
        // Thrown only after the base has drawn, so the cells are already in the matrix when the
        // exception leaves.
        if (werfen) throw std::runtime_error("kaputt");
    }

private:
    bool werfen;
};

class Ausgerichtet : public zeichenpult::Kreis {
public:
    Ausgerichtet() : zeichenpult::Kreis(30, 30, 3) {}
    void Zeichnen(zeichenpult::Matrix& m) const override {
        zeichenpult::Kreis::Zeichnen(m);
        adresse = reinterpret_cast<std::uintptr_t>(&breit);
    }
    alignas(64) std::byte breit[64] = {};
    // Mutable because Zeichnen is const. Starting at 1 makes a shape that was never drawn yield 1
    // % 64 = 1 instead of the 0 the test expects.
    mutable std::uintptr_t adresse = 1;
};

class Ja : public zeichenpult::MausInterface {
public:
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override { return true; }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override { return true; }
};

// The public face of a surface the test owns.
std::unique_ptr<zeichenpult::Malflaeche> ansicht(zp_flaeche* fl) {
    return std::unique_ptr<zeichenpult::Malflaeche>(zeichenpult::detail::Zugang::flaeche(fl));
}

// Works because hinzu converted to Geo* before erasing the type: a void* must be cast back to the
// very type it came from.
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
    // Taken before r is moved from, and as Ausdehnungsform*, the type Verschieben, Ausdehnen and
    // Kopien cast it back to.
    void* a = static_cast<zeichenpult::Ausdehnungsform*>(r.get());
    return hinzu(fl, std::move(r), a, nullptr);
}

Form Kreis(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t r) {
    auto k = zeichenpult::NewKreis(x, y, r);
    void* kreis = k.get();
    return hinzu(fl, std::move(k), nullptr, kreis);
}

// b and h are the extent, not the end point: from (-5, 10) with 8 and 2 the line ends at (3, 12).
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
    // A Form made here has just one of the two pointers set, so dy is added once: a rectangle at
    // (390, 490) moved by (10, 20) gets X 400 from the operation and Y 510 from its field.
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
    // Moves the original after both copies were made: they still read 400 510 while the shape
    // reads 401 511, so no field is shared.
    form.Verschieben(1, 1);
    return kopie.String() + "|" + zugewiesen.String() + "|" + form.String();
}

std::string Objekte(zp_flaeche* fl) {
    std::string text;
    for (const zeichenpult::Geo* g : ansicht(fl)->Objekte()) text += g->String() + "\n";
    return text;
}

std::string DieselbenObjekte(zp_flaeche* fl) {
    const auto mal = ansicht(fl);
    auto& p = mal->Hinzu(zeichenpult::NewPunkt(1, 2));
    auto& k = mal->Hinzu(zeichenpult::NewKreis(3, 4, 5));
    auto& l = mal->Hinzu(zeichenpult::NewLinie(6, 7, 8, 9));
    auto& r = mal->Hinzu(zeichenpult::NewRechteck(10, 11, 12, 13));
    auto& t = mal->Hinzu(zeichenpult::NewText(14, 15, "ab"));
    p.X += 100;
    k.Radius = 50;
    l.Hoehe = -9;
    r.Anker.Y = 110;
    t.SetText("cd");
    const std::vector<const zeichenpult::Geo*> erwartet = {&p, &k, &l, &r, &t};
    // Compares addresses, not values, so a copy or a changed order yields the empty text.
    if (mal->Objekte() != erwartet) return "";
    std::string text;
    for (const zeichenpult::Geo* g : erwartet) text += g->String() + "\n";
    return text;
}

std::uintptr_t AusgerichtetesEigenes(zp_flaeche* fl) {
    auto eigen = std::unique_ptr<Ausgerichtet>(new Ausgerichtet);
    const Ausgerichtet& e = ansicht(fl)->Hinzu(std::move(eigen));
    // The address was noted while drawing. e outlives the temporary view because the surface owns
    // the shape.
    return e.adresse % 64;
}

std::string Schreibweisen() {
    const std::unique_ptr<zeichenpult::Rechteck> ohneAusnahme(
        new (std::nothrow) zeichenpult::Rechteck(1, 2, 3, 4));
    alignas(zeichenpult::Kreis) std::byte puffer[sizeof(zeichenpult::Kreis)];
    auto* imPuffer = new (puffer) zeichenpult::Kreis(5, 6, 7);
    std::vector<zeichenpult::Linie> linien;
    linien.emplace_back(8, 9, 10, 11);
    // Copies an element of the same vector, which stays correct even when the push makes the
    // storage grow.
    linien.push_back(linien[0]);
    const auto geteilt = std::make_shared<zeichenpult::Text>(12, 13, "a");
    const zeichenpult::Punkt stapel(14, 15);
    const auto kopie = std::make_unique<zeichenpult::Punkt>(stapel);
    std::string text = ohneAusnahme->String() + "|" + imPuffer->String() + "|" +
                       linien[1].String() + "|" + geteilt->String() + "|" + kopie->String();
    // The buffer knows nothing of the object in it, so the destructor is called by hand, after its
    // text was read.
    imPuffer->~Kreis();
    return text;
}

std::string Eintrag(zp_flaeche* fl, bool entfernen) {
    const auto mal = ansicht(fl);
    auto& v = mal->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        zeichenpult::NewRechteck(20, 30, 4, 5), "e", std::make_unique<Ja>()));
    // Read before the removal, after which neither v nor its shape may be used.
    std::string text = v.Objekt->String();
    if (entfernen && !mal->Entfernen(*v.Objekt)) return "";
    return text;
}

}  // namespace lerner
