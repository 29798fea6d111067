#pragma once

// What a program of one's own does with the board's shapes through the public face, on a
// surface the test made (given as the C interface's handle). No header of the board is
// included here, so the test that sees the board's inside may include this.

#include <cstdint>
#include <string>

struct zp_flaeche;

namespace lerner {

// A shape the program made with NewRechteck, NewKreis or NewLinie and handed over with Hinzu,
// as the pointers the program kept to it (opaque here).
struct Form {
    void* geo = nullptr;
    // The extent's face of a line or rectangle, or the circle's.
    void* ausdehnung = nullptr;
    void* kreis = nullptr;
};

Form Rechteck(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
Form Kreis(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t r);
Form Linie(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
// A rectangle of a class of the program's own, derived from Rechteck; its Zeichnen throws
// std::runtime_error("kaputt") after it drew the rectangle, when werfen.
Form EigenesRechteck(zp_flaeche* fl, std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h,
                     bool werfen);

// Writes through the kept pointer: the anchor's fields, then the extent (Breite and Hoehe, or
// the radius alone).
void Verschieben(const Form& f, std::int64_t dx, std::int64_t dy);
void Ausdehnen(const Form& f, std::int64_t b, std::int64_t h);
std::string Text(const Form& f);
// A line's or rectangle's copy, then another one's after it was assigned the shape, each with
// its text after the shape itself moved by (1, 1); then the shape's text. "|" between them.
std::string Kopien(const Form& f);

// The text forms of Objekte(), one a line.
std::string Objekte(zp_flaeche* fl);

// A shape of each of the five types made with NewPunkt ... NewText and handed over: whether
// Objekte() then hands back the very objects, in order, with the texts they have after they
// were moved through the references Hinzu gave; "" when not.
std::string DieselbenObjekte(zp_flaeche* fl);
// A class of the program's own derived from Kreis whose member is aligned to 64 bytes, made
// with new and handed over: its address modulo 64, after the board drew it.
std::uintptr_t AusgerichtetesEigenes(zp_flaeche* fl);
// The board's shapes made as C++ makes objects besides NewRechteck and the others: new without
// exceptions, in a buffer of the program's, in a vector, by make_shared and make_unique, on the
// stack. Their texts, "|" between them.
std::string Schreibweisen();
// A rectangle of NewRechteck as the shape of a draggable entry; taken off at once when
// entfernen, else left to the surface. Its text.
std::string Eintrag(zp_flaeche* fl, bool entfernen);

}  // namespace lerner
