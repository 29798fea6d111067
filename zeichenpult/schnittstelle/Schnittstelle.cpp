// The board's C interface, window-free part: each function catches everything and answers a
// status or a plain value, so that no C++ type, exception or allocation leaves the library.

#include <zeichenpult/c/zeichenpult.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "flaeche/Abdruck.h"
#include "flaeche/Gastausnahme.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Brettbild.h"
#include "modell/Feldform.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Linienlauf.h"
#include "modell/Matrix.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"
#include "modell/Verschiebbar.h"
#include "schnittstelle/Begleitbuch.h"
#include "schnittstelle/Gastempfaenger.h"
#include "schnittstelle/Gastform.h"
#include "schnittstelle/Gasthoerer.h"
#include "schnittstelle/Grenze.h"
#include "schnittstelle/Handgriffe.h"

using namespace zeichenpult::intern;

namespace {

using H = Handgriffe;

// Asked for every shape a program makes, so by the quick test of the exact type.
std::int32_t art(const Geo& g) {
    switch (Abdruck::TypVon(g)) {
        case Abdruck::Art::Punkt:
            return ZP_PUNKT;
        case Abdruck::Art::Kreis:
            return ZP_KREIS;
        case Abdruck::Art::Linie:
            return ZP_LINIE;
        case Abdruck::Art::Rechteck:
            return ZP_RECHTECK;
        case Abdruck::Art::Text:
            return ZP_TEXT;
        case Abdruck::Art::Fremd:
            break;
    }
    return ZP_FREMD;
}

// A copy of a shape of the board's own types; none for any other.
std::unique_ptr<Geo> kopie(const Geo& g) {
    // One whose fields lie in a program's face is copied as the board's own type.
    if (const Feldform* f = Feldform::Als(g)) {
        // Without a type there is nothing the copy could be made as, so the answer is null.
        if (f->Typ() == Feldform::Art::Keine) return nullptr;
        // A text's content lies in a separate Text object, so the copy joins the position from the
        // Feldform with the content from there.
        if (f->Typ() == Feldform::Art::Text)
            return std::make_unique<Text>(f->GetX(), f->GetY(), f->Inhalt()->GetText());
        // MitForm hands the lambda the shape as a concrete type. The decay takes const and
        // reference off that type, so that make_unique can copy the shape onto the heap.
        return f->MitForm([](const auto& form) -> std::unique_ptr<Geo> {
            return std::make_unique<std::decay_t<decltype(form)>>(form);
        });
    }
    // The casts rest on art having tested the exact type; with a looser test a derived shape would
    // be cut down to its base here.
    switch (art(g)) {
        case ZP_PUNKT:
            return std::make_unique<Punkt>(static_cast<const Punkt&>(g));
        case ZP_KREIS:
            return std::make_unique<Kreis>(static_cast<const Kreis&>(g));
        case ZP_LINIE:
            return std::make_unique<Linie>(static_cast<const Linie&>(g));
        case ZP_RECHTECK:
            return std::make_unique<Rechteck>(static_cast<const Rechteck&>(g));
        case ZP_TEXT:
            return std::make_unique<Text>(static_cast<const Text&>(g));
        default:
            return nullptr;
    }
}

// Gives up ownership: the caller now has to free the shape with zp_form_frei or hand it to a
// surface. An empty pointer becomes a null handle, which is how zp_form_kopie reports a shape that
// cannot be copied.
zp_form* freigeben(std::unique_ptr<Geo> g) { return H::Von(g.release()); }

// zp_feldform_neu casts the C number straight to Feldform::Art, so the two lists must keep the
// same values.
static_assert(static_cast<int>(Feldform::Art::Punkt) == ZP_PUNKT &&
              static_cast<int>(Feldform::Art::Kreis) == ZP_KREIS &&
              static_cast<int>(Feldform::Art::Linie) == ZP_LINIE &&
              static_cast<int>(Feldform::Art::Rechteck) == ZP_RECHTECK &&
              static_cast<int>(Feldform::Art::Text) == ZP_TEXT);
// zp_feldform_neu reinterprets the caller's zp_langform as a Feldform::Langform. A field moved in
// just one of them has to stop the build.
static_assert(sizeof(zp_langform) == sizeof(Feldform::Langform) &&
              offsetof(zp_langform, breite) == offsetof(Feldform::Langform, Breite) &&
              offsetof(zp_langform, hoehe) == offsetof(Feldform::Langform, Hoehe) &&
              offsetof(zp_langform, aktiv) == offsetof(Feldform::Langform, Aktiv));

// Calls f with the board's shape of type art that the values stand for; false for no such type
// (a text has its content elsewhere).
template <class F>
bool mitWerten(std::int32_t art, const zp_werte& w, F&& f) {
    // The shape is a temporary that is gone once f returns, so f must not keep a reference or
    // pointer to it.
    switch (art) {
        case ZP_PUNKT:
            f(Punkt(w.x, w.y));
            return true;
        case ZP_KREIS:
            f(Kreis(w.x, w.y, w.a));
            return true;
        case ZP_LINIE:
            // Bit 0 of aktiv belongs to breite and bit 1 to hoehe. With aktiv 2 the first Langer
            // is built inactive and the second active; with 3 both are active.
            f(Linie(w.x, w.y, w.a, w.b, Linie::Langer{(w.lang.aktiv & 1) != 0, w.lang.breite},
                    Linie::Langer{(w.lang.aktiv & 2) != 0, w.lang.hoehe}));
            return true;
        case ZP_RECHTECK:
            f(Rechteck(w.x, w.y, w.a, w.b));
            return true;
        default:
            return false;
    }
}

// The fields of g, a shape of the board's own types, as values; false for any other.
bool werteLesen(const Geo& form, zp_werte* aus) {
    const Geo* g = &form;
    // Filled on the side and copied out at the end, so *aus keeps its old content when the type
    // turns out to be unknown.
    zp_werte w{};
    w.x = g->GetX();
    w.y = g->GetY();
    switch (art(*g)) {
        case ZP_PUNKT:
        // A text gives no more than its position here; its content does not fit into zp_werte and
        // travels through a text handle.
        case ZP_TEXT:
            break;
        case ZP_KREIS:
            w.a = static_cast<const Kreis*>(g)->Radius;
            break;
        case ZP_LINIE: {
            const auto* l = static_cast<const Linie*>(g);
            const Linie::Langer b = l->LangeBreite(), h = l->LangeHoehe();
            w.a = l->Breite;
            w.b = l->Hoehe;
            // The reverse of the unpacking in mitWerten: an active width with an inactive height
            // gives 1 | 0 = 1, both active give 1 | 2 = 3.
            w.lang = zp_langform{b.Wert, h.Wert,
                                 static_cast<uint32_t>((b.Aktiv ? 1 : 0) | (h.Aktiv ? 2 : 0))};
            break;
        }
        case ZP_RECHTECK: {
            const auto* r = static_cast<const Rechteck*>(g);
            w.a = r->Breite;
            w.b = r->Hoehe;
            break;
        }
        default:
            return false;
    }
    *aus = w;
    return true;
}

// Null both for a null handle and for a shape that is no Text, so callers need a single test.
const Text* textVon(const zp_form* f) {
    return f != nullptr ? dynamic_cast<const Text*>(H::Aus(f)) : nullptr;
}

// What the caller handed over, held until the surface keeps it: freed when the call fails.
struct Uebergabe {
    // Null once the begleiter has been booked, which is what keeps the destructor from freeing it.
    void* begleiter;
    zp_frei frei;
    // Runs on every way out of the C function, also when the call returns early because the caller
    // gave no callback. Without a frei function there is nothing to call.
    ~Uebergabe() {
        if (begleiter != nullptr && frei != nullptr) frei(begleiter);
    }
    void behalten(const Malflaeche* fl, const void* innen) {
        if (begleiter == nullptr) return;
        // Cleared only after Eintragen has returned: if that throws, the begleiter is still held
        // here and the destructor frees it.
        Begleitbuch::Eintragen(fl, innen, begleiter, frei);
        begleiter = nullptr;
    }
};

// Answers the length of the whole list, not the number copied: 5 entries with platz 3 copy 3 and
// answer 5, so the caller can tell that some are left out. A null aus just counts.
template <class T>
std::size_t kopieren(const std::vector<T>& liste, void** aus, std::size_t platz) {
    if (aus != nullptr) std::copy_n(liste.begin(), std::min(platz, liste.size()), aus);
    return liste.size();
}

}  // namespace

extern "C" {

uint32_t zp_version(void) { return ZP_VERSION; }

size_t zp_fehlertext(char* puffer, size_t groesse) { return Grenze::Fehlertext(puffer, groesse); }

void zp_ausnahme_setzen(const char* typ, bool ist_standard, const char* text) {
    Grenze::Schuetzen([&] {
        Gastausnahme::Angaben angaben;
        // A std::string must not be made from a null pointer, hence the test; Typ then keeps its
        // default.
        if (typ != nullptr) angaben.Typ = typ;
        angaben.IstStandard = ist_standard;
        // The text is taken for a standard exception alone; for another type it is dropped even
        // when the caller passes one.
        if (ist_standard && text != nullptr) angaben.Text = text;
        Gastausnahme::Setzen(std::move(angaben));
    });
}

// The matrix belongs to the caller, who gives it back with zp_matrix_frei. Null means that making
// it failed.
zp_matrix* zp_matrix_neu(void) {
    return Grenze::Wert<zp_matrix*>(nullptr, [] { return H::Von(new Matrix(NewMatrix())); });
}

zp_matrix* zp_matrix_kopie(const zp_matrix* m) {
    return Grenze::Wert<zp_matrix*>(nullptr, [&] { return H::Von(new Matrix(*H::Aus(m))); });
}

// Deleting a null pointer does nothing, so a null handle is allowed here.
void zp_matrix_frei(zp_matrix* m) { delete H::Aus(m); }

// Both handles are dereferenced at once and must not be null.
bool zp_matrix_gleich(const zp_matrix* a, const zp_matrix* b) { return *H::Aus(a) == *H::Aus(b); }

void zp_matrix_zuweisen(zp_matrix* ziel, const zp_matrix* quelle) {
    Matrix& z = *H::Aus(ziel);
    const Matrix& q = *H::Aus(quelle);
    // Source and target are the same matrix, so nothing has to be written.
    if (&z == &q) return;
    // Through the columns for writing, so that a watch on the target sees every cell written.
    for (std::int64_t x = 0; x < Matrix::Breite; ++x)
        z.Punkte[static_cast<std::size_t>(x)] = q.Punkte[static_cast<std::size_t>(x)];
}

bool* zp_matrix_punkte(zp_matrix* m) {
    Matrix& matrix = *H::Aus(m);
    // The address of the cell at x 0, y 0. The first index is the column x, the second the row y.
    return &matrix.Punkte[0][0];
}

const bool* zp_matrix_lesen(const zp_matrix* m) {
    // The const reference selects const access, so that reading does not go through the columns
    // for writing.
    const Matrix& matrix = *H::Aus(m);
    return matrix.Punkte[0].data();
}

bool* zp_matrix_spalte(zp_matrix* m, int64_t x) {
    // Tested before the cast to an unsigned index, where -1 would become a huge number. Valid
    // columns run from 0 to Breite - 1.
    if (x < 0 || x >= Matrix::Breite) return nullptr;
    return H::Aus(m)->Punkte[static_cast<std::size_t>(x)].data();
}

void zp_matrix_setze_punkt(zp_matrix* m, int64_t x, int64_t y) { H::Aus(m)->setzePunkt(x, y); }

size_t zp_matrix_pbm(const zp_matrix* m, char* puffer, size_t groesse) {
    // The image is built anew on each call, so asking for the length with a null puffer and then
    // fetching the data does the work twice. A length of 0 means failure.
    return Grenze::Wert<size_t>(
        0, [&] { return Grenze::Text(Brettbild(*H::Aus(m)).Pbm(), puffer, groesse); });
}

// PNG data can contain zero bytes, so its end is known from the answered length alone.
size_t zp_matrix_png(const zp_matrix* m, char* puffer, size_t groesse) {
    return Grenze::Wert<size_t>(
        0, [&] { return Grenze::Text(Brettbild(*H::Aus(m)).Png(), puffer, groesse); });
}

// Like the other makers of shapes below, this answers null when the making throws, and the reason
// can then be asked for through zp_fehlertext if one was stored.
zp_form* zp_punkt_neu(int64_t x, int64_t y) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(NewPunkt(x, y)); });
}
zp_form* zp_kreis_neu(int64_t x, int64_t y, int64_t radius) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(NewKreis(x, y, radius)); });
}
zp_form* zp_linie_neu(int64_t x, int64_t y, int64_t b, int64_t h) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(NewLinie(x, y, b, h)); });
}
// Here x2 and y2 are the end point, where zp_linie_neu takes a width and a height.
zp_form* zp_linie_bis_neu(int64_t x, int64_t y, int64_t x2, int64_t y2) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(NewLinieBis(x, y, x2, y2)); });
}
zp_form* zp_rechteck_neu(int64_t x, int64_t y, int64_t b, int64_t h) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(NewRechteck(x, y, b, h)); });
}

void* zp_block_neu(int32_t art, size_t groesse) {
    return Grenze::Wert<void*>(nullptr, [&] {
        // Only text is told apart here; any other number, even an unknown one, gets the common
        // block. zp_feldform_neu is what checks the range.
        return art == ZP_TEXT ? Feldform::NeuFuerText(groesse) : Feldform::Neu(groesse);
    });
}

void zp_block_frei(void* raum) {
    if (raum != nullptr) Feldform::Frei(raum);
}

zp_form* zp_feldform_neu(void* raum, int32_t art, int64_t* xy, int64_t* ab, zp_langform* lang,
                         zp_form* text, bool behalten) {
    if (raum == nullptr) return nullptr;
    // The cast below needs a number that Feldform::Art has. The test relies on the types lying
    // between ZP_PUNKT and ZP_TEXT without a gap.
    if (art < ZP_PUNKT || art > ZP_TEXT) return nullptr;
    const auto a = static_cast<Feldform::Art>(art);
    // Only the board's own text holds a text's content.
    Text* inhalt = nullptr;
    if (text != nullptr) {
        Geo* g = H::Aus(text);
        // Compares the exact type, where dynamic_cast would also let in classes derived from Text.
        // The static_cast below depends on it.
        if (&typeid(*g) != &typeid(Text)) return nullptr;
        inhalt = static_cast<Text*>(g);
    }
    // raum has to come from zp_block_neu. When Annehmen refuses, the answer is null and the block
    // is not freed here, so it stays with the caller.
    Feldform& f = Feldform::Von(raum);
    if (!f.Annehmen(a, xy, ab, reinterpret_cast<Feldform::Langform*>(lang), inhalt, behalten))
        return nullptr;
    // Cast to Geo first, because Handgriffe::Aus will read the handle back as the address of a
    // Geo.
    return H::Von(static_cast<Geo*>(&f));
}

bool zp_werte_ist_enthalten(int32_t art, const zp_werte* w, const zp_form* text, int64_t x,
                            int64_t y) {
    return Grenze::Wert(false, [&] {
        if (art == ZP_TEXT) {
            const Text* t = textVon(text);
            // The position comes from w and the text handle supplies the content, so a caller can
            // keep a text's coordinates in its own fields.
            return t != nullptr && t->IstEnthaltenBei(w->x, w->y, x, y);
        }
        // Stays false for an unknown art, as mitWerten then never calls the lambda.
        bool ja = false;
        mitWerten(art, *w, [&](const Geo& g) { ja = g.IstEnthalten(x, y); });
        return ja;
    });
}

// There is no status to answer: an unknown art, or a text handle that is no Text, simply draws
// nothing.
void zp_werte_zeichnen(int32_t art, const zp_werte* w, const zp_form* text, zp_matrix* m) {
    Grenze::Schuetzen([&] {
        Matrix& matrix = *H::Aus(m);
        if (art == ZP_TEXT) {
            if (const Text* t = textVon(text)) t->ZeichnenBei(matrix, w->x, w->y);
            return;
        }
        mitWerten(art, *w, [&](const Geo& g) { g.Zeichnen(matrix); });
    });
}

size_t zp_werte_text(int32_t art, const zp_werte* w, const zp_form* text, char* puffer,
                     size_t groesse) {
    return Grenze::Wert<size_t>(0, [&] {
        // Stays empty when there is no matching shape, so the answer is then 0, the same as after
        // a failure.
        std::string s;
        if (art == ZP_TEXT) {
            if (const Text* t = textVon(text)) s = t->StringBei(w->x, w->y);
        } else {
            mitWerten(art, *w, [&](const Geo& g) { s = g.String(); });
        }
        return Grenze::Text(s, puffer, groesse);
    });
}

bool zp_form_werte(const zp_form* f, zp_werte* aus) {
    return Grenze::Wert(false, [&] {
        // Serves both returns below: MitForm passes it a shape of a concrete type, the last line
        // passes g itself. In either case aus is written only when the answer is true.
        const auto lesen = [aus](const Geo& form) { return werteLesen(form, aus); };
        const Geo& g = *H::Aus(f);
        // A text's anchor is read from the face; any other such shape as the board's own type.
        const Feldform* ff = Feldform::Als(g);
        if (ff != nullptr && ff->Typ() != Feldform::Art::Text) return ff->MitForm(lesen);
        return lesen(g);
    });
}

void zp_linie_bis_werte(int64_t x, int64_t y, int64_t x2, int64_t y2, zp_werte* aus) {
    Grenze::Schuetzen([&] {
        // The line exists just to work out the values and is freed on return. If this throws, *aus
        // stays as the caller left it.
        const std::unique_ptr<Linie> l = Linienlauf::LinieBis(x, y, x2, y2);
        const Linie::Langer b = l->LangeBreite(), h = l->LangeHoehe();
        *aus = zp_werte{l->Anker.X, l->Anker.Y, l->Breite, l->Hoehe,
                        zp_langform{b.Wert, h.Wert,
                                    static_cast<uint32_t>((b.Aktiv ? 1 : 0) | (h.Aktiv ? 2 : 0))}};
    });
}

zp_form* zp_text_neu(int64_t x, int64_t y, const char* inhalt, size_t laenge) {
    return Grenze::Wert<zp_form*>(nullptr, [&] {
        // A null inhalt counts as empty text whatever laenge says, since a std::string cannot be
        // made from null. Otherwise laenge decides the end, so the text needs no final zero.
        return freigeben(
            NewText(x, y, inhalt != nullptr ? std::string(inhalt, laenge) : std::string()));
    });
}

size_t zp_text_inhalt(const zp_form* f, char* puffer, size_t groesse) {
    return Grenze::Wert<size_t>(0, [&] {
        const auto* t = dynamic_cast<const Text*>(H::Aus(f));
        // 0 stands for a null handle, a shape that is no text and an empty text alike.
        return t != nullptr ? Grenze::Text(t->GetText(), puffer, groesse) : 0;
    });
}

zp_status zp_text_setzen(zp_form* f, const char* inhalt, size_t laenge) {
    return Grenze::Schuetzen([&] {
        auto* t = dynamic_cast<Text*>(H::Aus(f));
        // Schuetzen catches this and answers ZP_FEHLER; the message can then be read with
        // zp_fehlertext. A null handle ends up here too.
        if (t == nullptr) throw std::runtime_error("zp_text_setzen: die Form ist kein Text");
        t->SetText(inhalt != nullptr ? std::string(inhalt, laenge) : std::string());
    });
}

zp_form* zp_form_kopie(const zp_form* f) {
    return Grenze::Wert<zp_form*>(nullptr, [&] { return freigeben(kopie(*H::Aus(f))); });
}

bool zp_form_zuweisen(zp_form* ziel, const zp_form* quelle) {
    Geo* z = H::Aus(ziel);
    const Geo* q = H::Aus(quelle);
    // Counts as done even for a foreign type, which the tests below would turn away.
    if (z == q) return true;
    // A shape whose fields lie in a program's face is given them there.
    if (Feldform::Als(*z) != nullptr || Feldform::Als(*q) != nullptr) return false;
    // With different types the casts below would read fields that are not there. Two foreign
    // shapes are refused as well, because the board does not know their fields.
    if (art(*z) != art(*q) || art(*z) == ZP_FREMD) return false;
    switch (art(*z)) {
        case ZP_PUNKT:
            *static_cast<Punkt*>(z) = *static_cast<const Punkt*>(q);
            break;
        case ZP_KREIS:
            *static_cast<Kreis*>(z) = *static_cast<const Kreis*>(q);
            break;
        case ZP_LINIE:
            *static_cast<Linie*>(z) = *static_cast<const Linie*>(q);
            break;
        case ZP_TEXT:
            *static_cast<Text*>(z) = *static_cast<const Text*>(q);
            break;
        // Just ZP_RECHTECK is left here, as ZP_FREMD was refused above. A new type in art needs
        // its own case, or it would be assigned as a Rechteck.
        default:
            *static_cast<Rechteck*>(z) = *static_cast<const Rechteck*>(q);
            break;
    }
    return true;
}

// For shapes the caller still owns. One given to zp_flaeche_hinzu or zp_flaeche_verschiebbares has
// a new owner, and freeing it here would delete it twice.
void zp_form_frei(zp_form* f) { delete H::Aus(f); }

int32_t zp_form_art(const zp_form* f) { return art(*H::Aus(f)); }

// Answers the address of the field itself, so the caller can read and write it without further
// calls. For the board's own types it points into the shape and holds only while that lives.
int64_t* zp_form_feld(zp_form* f, int32_t feld) {
    Geo* g = H::Aus(f);
    if (const Feldform* ff = Feldform::Als(*g)) return ff->Feld(feld);
    // By the exact type: this is asked for every shape a program makes.
    switch (art(*g)) {
        case ZP_PUNKT: {
            auto* p = static_cast<Punkt*>(g);
            // A field the type does not have gives null, here for instance ZP_FELD_RADIUS.
            return feld == ZP_FELD_X ? &p->X : feld == ZP_FELD_Y ? &p->Y : nullptr;
        }
        case ZP_TEXT: {
            auto* t = static_cast<Text*>(g);
            return feld == ZP_FELD_X ? &t->Anker.X : feld == ZP_FELD_Y ? &t->Anker.Y : nullptr;
        }
        case ZP_KREIS: {
            auto* k = static_cast<Kreis*>(g);
            return feld == ZP_FELD_X        ? &k->Anker.X
                   : feld == ZP_FELD_Y      ? &k->Anker.Y
                   : feld == ZP_FELD_RADIUS ? &k->Radius
                                            : nullptr;
        }
        case ZP_LINIE:
        case ZP_RECHTECK: {
            // Linie and Rechteck share the base that holds Anker, Breite and Hoehe, so one cast
            // serves both.
            auto* a = static_cast<Ausdehnungsform*>(g);
            return feld == ZP_FELD_X        ? &a->Anker.X
                   : feld == ZP_FELD_Y      ? &a->Anker.Y
                   : feld == ZP_FELD_BREITE ? &a->Breite
                   : feld == ZP_FELD_HOEHE  ? &a->Hoehe
                                            : nullptr;
        }
        default:
            return nullptr;
    }
}

void zp_form_felder(zp_form* f, int64_t* aus[4]) {
    // Cleared first, so that fields the shape lacks read as null: a point then fills two of the
    // four entries and a circle three.
    for (int32_t feld = 0; feld < 4; ++feld) aus[feld] = nullptr;
    Geo* g = H::Aus(f);
    if (const Feldform* ff = Feldform::Als(*g)) {
        // The field numbers double as indexes into aus, so the ZP_FELD constants used below must
        // stay within 0 to 3.
        for (int32_t feld = 0; feld < 4; ++feld) aus[feld] = ff->Feld(feld);
        return;
    }
    switch (art(*g)) {
        case ZP_PUNKT: {
            auto* p = static_cast<Punkt*>(g);
            aus[ZP_FELD_X] = &p->X;
            aus[ZP_FELD_Y] = &p->Y;
            break;
        }
        case ZP_TEXT: {
            auto* t = static_cast<Text*>(g);
            aus[ZP_FELD_X] = &t->Anker.X;
            aus[ZP_FELD_Y] = &t->Anker.Y;
            break;
        }
        case ZP_KREIS: {
            auto* k = static_cast<Kreis*>(g);
            aus[ZP_FELD_X] = &k->Anker.X;
            aus[ZP_FELD_Y] = &k->Anker.Y;
            aus[ZP_FELD_RADIUS] = &k->Radius;
            break;
        }
        case ZP_LINIE:
        case ZP_RECHTECK: {
            auto* a = static_cast<Ausdehnungsform*>(g);
            aus[ZP_FELD_X] = &a->Anker.X;
            aus[ZP_FELD_Y] = &a->Anker.Y;
            aus[ZP_FELD_BREITE] = &a->Breite;
            aus[ZP_FELD_HOEHE] = &a->Hoehe;
            break;
        }
        default:
            break;
    }
}

bool zp_form_ist_enthalten(const zp_form* f, int64_t x, int64_t y) {
    // False can also mean that the question failed, for example in the user's code behind a
    // Gastform; Wert drops the status.
    return Grenze::Wert(false, [&] { return H::Aus(f)->IstEnthalten(x, y); });
}

void zp_form_zeichnen(const zp_form* f, zp_matrix* m) {
    Grenze::Schuetzen([&] { H::Aus(f)->Zeichnen(*H::Aus(m)); });
}

void zp_form_verschieben(zp_form* f, int64_t x, int64_t y) {
    Grenze::Schuetzen([&] { H::Aus(f)->Verschieben(x, y); });
}

size_t zp_form_text(const zp_form* f, char* puffer, size_t groesse) {
    return Grenze::Wert<size_t>(0,
                                [&] { return Grenze::Text(H::Aus(f)->String(), puffer, groesse); });
}

zp_form* zp_gastform_neu(const zp_geo_funktionen* funktionen, void* objekt) {
    // Gastform calls these functions without testing them, so a table with a gap is refused before
    // anything is made.
    if (funktionen == nullptr || !funktionen->get_x || !funktionen->get_y ||
        !funktionen->ist_enthalten || !funktionen->set_x || !funktionen->set_y ||
        !funktionen->verschieben || !funktionen->zeichnen)
        return nullptr;
    return Grenze::Wert<zp_form*>(
        nullptr, [&] { return H::Von(static_cast<Geo*>(new Gastform(*funktionen, objekt))); });
}

zp_flaeche* zp_flaeche_neu(void) {
    return Grenze::Wert<zp_flaeche*>(nullptr, [] { return H::Von(NewMalflaeche().release()); });
}

void zp_flaeche_frei(zp_flaeche* fl) {
    // Kept beyond the delete because Begleitbuch files its entries under the surface's address.
    Malflaeche* mal = H::Aus(fl);
    delete mal;
    // The board's objects have gone; what went with them may go now.
    Begleitbuch::Schliessen(mal);
}

zp_status zp_flaeche_hinzu(zp_flaeche* fl, zp_form* f, void* begleiter, zp_frei frei) {
    // Declared before form and so destroyed after it: when the call fails, the shape goes first
    // and then the begleiter it may still refer to.
    Uebergabe uebergabe{begleiter, frei};
    // Takes the shape over at once. Whatever status comes back, the caller must not free it any
    // more.
    std::unique_ptr<Geo> form(H::Aus(f));
    return Grenze::Schuetzen([&] {
        // The shape's address is the key under which zp_flaeche_objekte finds the begleiter again.
        // It has to be read before form is moved away.
        Malflaeche* mal = H::Aus(fl);
        // Booked first: the surface keeps the shape also when its Zeichnen throws.
        uebergabe.behalten(mal, form.get());
        mal->Hinzu(std::move(form));
    });
}

// The surface makes this shape itself, so the caller gets no handle and there is no begleiter to
// book.
zp_status zp_flaeche_neuer_punkt(zp_flaeche* fl, int64_t x, int64_t y) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->NeuerPunkt(x, y); });
}
zp_status zp_flaeche_neuer_kreis(zp_flaeche* fl, int64_t x, int64_t y, int64_t r) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->NeuerKreis(x, y, r); });
}
zp_status zp_flaeche_neue_linie(zp_flaeche* fl, int64_t x, int64_t y, int64_t x2, int64_t y2) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->NeueLinie(x, y, x2, y2); });
}
zp_status zp_flaeche_neues_rechteck(zp_flaeche* fl, int64_t x, int64_t y, int64_t b, int64_t h) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->NeuesRechteck(x, y, b, h); });
}
zp_status zp_flaeche_versetzen(zp_flaeche* fl, zp_form* f, int64_t x, int64_t y, bool* auf_brett) {
    // Stays false when the call throws, so *auf_brett is written in either case and the status
    // tells a failure from a shape that is not on the board. A null shape answers false with
    // ZP_OK.
    bool da = false;
    const zp_status status =
        Grenze::Schuetzen([&] { da = f != nullptr && H::Aus(fl)->Versetzen(*H::Aus(f), x, y); });
    if (auf_brett != nullptr) *auf_brett = da;
    return status;
}
zp_status zp_flaeche_verschieben(zp_flaeche* fl, zp_form* f, int64_t x, int64_t y,
                                 bool* auf_brett) {
    bool da = false;
    const zp_status status =
        Grenze::Schuetzen([&] { da = f != nullptr && H::Aus(fl)->Verschieben(*H::Aus(f), x, y); });
    if (auf_brett != nullptr) *auf_brett = da;
    return status;
}
// Answers through auf_brett in the same way as zp_flaeche_versetzen.
zp_status zp_flaeche_entfernen(zp_flaeche* fl, zp_form* f, bool* auf_brett) {
    bool da = false;
    const zp_status status =
        Grenze::Schuetzen([&] { da = f != nullptr && H::Aus(fl)->Entfernen(*H::Aus(f)); });
    if (auf_brett != nullptr) *auf_brett = da;
    return status;
}
zp_status zp_flaeche_leeren(zp_flaeche* fl) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->Leeren(); });
}
zp_status zp_flaeche_nachziehen(zp_flaeche* fl) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->Nachziehen(); });
}
zp_status zp_flaeche_alle_zeichnen(zp_flaeche* fl) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->AlleZeichnen(); });
}
zp_status zp_flaeche_neu_zeichnen(zp_flaeche* fl) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->NeuZeichen(); });
}
zp_status zp_flaeche_repaint(zp_flaeche* fl) {
    return Grenze::Schuetzen([&] { H::Aus(fl)->Repaint(); });
}

uint16_t zp_flaeche_farbe(const zp_flaeche* fl, int xx, int yy, int w, int h) {
    // A colour is all this can answer, so a failure shows as Schwarz.
    return Grenze::Wert<uint16_t>(Malflaeche::Schwarz,
                                  [&] { return zeichnen(H::Aus(fl), xx, yy, w, h); });
}

float zp_flaeche_zoom(const zp_flaeche* fl) { return H::Aus(fl)->Zoom.load(); }

zp_status zp_flaeche_verschiebbares(zp_flaeche* fl, zp_form* f, const char* name, size_t laenge,
                                    const zp_empfaenger_funktionen* funktionen, void* empfaenger,
                                    void* begleiter, zp_frei frei) {
    Uebergabe uebergabe{begleiter, frei};
    // The shape is taken over before anything can fail, as in zp_flaeche_hinzu, and is freed
    // before the begleiter if the call does not get through.
    std::unique_ptr<Geo> form(f != nullptr ? H::Aus(f) : nullptr);
    return Grenze::Schuetzen([&] {
        std::unique_ptr<MausInterface> e;
        // Without a function to ask, e stays empty and the object is made without a receiver of
        // the user's.
        if (funktionen != nullptr && funktionen->frage != nullptr)
            e = std::make_unique<Gastempfaenger>(*funktionen, empfaenger);
        auto v = NewVerschiebbar(std::move(form),
                                 name != nullptr ? std::string(name, laenge) : std::string(),
                                 std::move(e));
        Malflaeche* mal = H::Aus(fl);
        // Booked under the Verschiebbar's address and not the shape's, because zp_flaeche_klickbar
        // and zp_flaeche_selektiert look it up by that.
        uebergabe.behalten(mal, v.get());
        mal->NeuesVerschiebbares(std::move(v));
    });
}

zp_status zp_flaeche_tastenhoerer(zp_flaeche* fl, const zp_hoerer_funktionen* funktionen,
                                  void* hoerer, void* begleiter, zp_frei frei) {
    Uebergabe uebergabe{begleiter, frei};
    return Grenze::Schuetzen([&] {
        Malflaeche* mal = H::Aus(fl);
        // With no function there is no listener to add: the call answers ZP_OK and uebergabe frees
        // the begleiter on the way out.
        if (funktionen == nullptr || funktionen->taste == nullptr) return;
        auto t = std::make_unique<Gasthoerer>(*funktionen, hoerer);
        // Looked up later by the address of the TastaturInterface. It matches because that is
        // Gasthoerer's only base; another base placed before it would break the lookup.
        uebergabe.behalten(mal, t.get());
        mal->NeuerTastenhoerer(std::move(t));
    });
}

zp_status zp_flaeche_tastenhoerer_voll(zp_flaeche* fl, const zp_tasten_funktionen* funktionen,
                                       void* hoerer, void* begleiter, zp_frei frei) {
    Uebergabe uebergabe{begleiter, frei};
    return Grenze::Schuetzen([&] {
        Malflaeche* mal = H::Aus(fl);
        // Only gedrueckt is required. losgelassen may be null, as Gasthoerer tests it before each
        // call.
        if (funktionen == nullptr || funktionen->gedrueckt == nullptr) return;
        auto t = std::make_unique<Gasthoerer>(*funktionen, hoerer);
        uebergabe.behalten(mal, t.get());
        mal->NeuerTastenhoerer(std::move(t));
    });
}

bool zp_flaeche_ist_gedrueckt(const zp_flaeche* fl, const char* name, size_t laenge) {
    if (name == nullptr) return false;
    return Grenze::Wert(false, [&] { return H::Aus(fl)->IstGedrueckt({name, laenge}); });
}

void zp_flaeche_maus(const zp_flaeche* fl, zp_maus* aus) {
    if (aus == nullptr) return;
    const Mausstand m = H::Aus(fl)->GetMaus();
    *aus = zp_maus{m.X, m.Y, m.AufBrett, m.Links, m.Rechts, m.Mitte};
}

zp_status zp_flaeche_bei_klick(zp_flaeche* fl, zp_klick klick, void* hoerer, void* begleiter,
                               zp_frei frei) {
    Uebergabe uebergabe{begleiter, frei};
    return Grenze::Schuetzen([&] {
        // Leaves the surface's click handling as it was and still answers ZP_OK; the begleiter is
        // freed by uebergabe.
        if (klick == nullptr) return;
        Malflaeche* mal = H::Aus(fl);
        // The begleiter is its own key: there is no object of the board's to go with.
        if (uebergabe.begleiter != nullptr) uebergabe.behalten(mal, uebergabe.begleiter);
        // klick and hoerer are captured by value, since the surface calls the lambda after this
        // function has returned.
        mal->BeiKlick([klick, hoerer](std::int64_t x, std::int64_t y, Maustaste taste) {
            // A button that is neither right nor middle is reported as left.
            const std::int32_t t = taste == Maustaste::Rechts  ? ZP_MAUS_RECHTS
                                   : taste == Maustaste::Mitte ? ZP_MAUS_MITTE
                                                               : ZP_MAUS_LINKS;
            // Thrown when a click is handled, long after this call, so it reaches whoever runs the
            // click and not the caller here.
            if (klick(hoerer, x, y, t) != ZP_OK) Gastausnahme::Werfen();
        });
    });
}

// A copy of its own that later drawing does not change. The caller frees it with zp_matrix_frei.
zp_matrix* zp_flaeche_matrix(const zp_flaeche* fl) {
    return Grenze::Wert<zp_matrix*>(nullptr,
                                    [&] { return H::Von(new Matrix(H::Aus(fl)->GetMatrix())); });
}

size_t zp_flaeche_objekte(zp_flaeche* fl, void** aus, size_t platz, zp_ansicht ansicht,
                          zp_frei frei) {
    return Grenze::Wert<size_t>(0, [&] {
        Malflaeche* mal = H::Aus(fl);
        // Collected in full even when platz is small, because the answer is the length of the
        // whole list.
        std::vector<void*> liste;
        // Under the surface's lock, as a shape taken off meanwhile could not be copied.
        mal->JedesObjekt([&](const Geo& g) {
            // A face that holds a shape's fields lies beside the shape.
            if (const Feldform* f = Feldform::Als(g)) {
                liste.push_back(f->Gesicht());
                return;
            }
            // The surface's own shapes have no begleiter until a reader asks for one.
            liste.push_back(Begleitbuch::Finden(
                mal, &g,
                [&]() -> void* {
                    // ansicht takes a writable handle, while JedesObjekt hands out a const shape.
                    // It runs while the surface's lock is held.
                    return ansicht != nullptr ? ansicht(H::Von(const_cast<Geo*>(&g))) : nullptr;
                },
                frei));
        });
        return kopieren(liste, aus, platz);
    });
}

size_t zp_flaeche_klickbar(zp_flaeche* fl, void** aus, size_t platz) {
    return Grenze::Wert<size_t>(0, [&] {
        Malflaeche* mal = H::Aus(fl);
        std::vector<void*> liste;
        // Looked up without a maker, unlike in zp_flaeche_objekte: what comes back was booked by
        // zp_flaeche_verschiebbares.
        for (const Verschiebbar* v : mal->Klickbar()) liste.push_back(Begleitbuch::Finden(mal, v));
        return kopieren(liste, aus, platz);
    });
}

size_t zp_flaeche_tasteninteressiert(zp_flaeche* fl, void** aus, size_t platz) {
    return Grenze::Wert<size_t>(0, [&] {
        Malflaeche* mal = H::Aus(fl);
        std::vector<void*> liste;
        // The entries are the begleiter booked by the two zp_flaeche_tastenhoerer functions, not
        // the listeners themselves.
        for (const TastaturInterface* t : mal->Tasteninteressiert())
            liste.push_back(Begleitbuch::Finden(mal, t));
        return kopieren(liste, aus, platz);
    });
}

void* zp_flaeche_selektiert(const zp_flaeche* fl) {
    const Malflaeche* mal = H::Aus(fl);
    const Verschiebbar* v = mal->Selektiert();
    // Answers the begleiter booked with the selected object; null when nothing is selected.
    return v != nullptr ? Begleitbuch::Finden(mal, v) : nullptr;
}

bool zp_flaeche_dragging(const zp_flaeche* fl) { return H::Aus(fl)->Dragging(); }
int64_t zp_flaeche_drag_x(const zp_flaeche* fl) { return H::Aus(fl)->DragX(); }
int64_t zp_flaeche_drag_y(const zp_flaeche* fl) { return H::Aus(fl)->DragY(); }

bool zp_flaeche_drag_ev(const zp_flaeche* fl, float* x, float* y) {
    const auto ev = H::Aus(fl)->DragEv();
    // Without a drag event x and y are left untouched, so the caller must look at the answer
    // before reading them.
    if (!ev) return false;
    if (x != nullptr) *x = ev->X;
    if (y != nullptr) *y = ev->Y;
    return true;
}

zp_pult* zp_pult_ohne_fenster(void) {
    return Grenze::Wert<zp_pult*>(nullptr,
                                  [] { return H::Von(NewZeichenpultOhneFenster().release()); });
}

void zp_pult_frei(zp_pult* p) {
    Zeichenpult* pult = H::Aus(p);
    // Read before the delete, as Mal is a member of the pult. The address is still needed to close
    // the surface's entries, and only once its objects have gone.
    const Malflaeche* mal = pult->Mal.get();
    delete pult;
    Begleitbuch::Schliessen(mal);
}

// Borrowed: the surface belongs to the pult and goes with it, so it must not be given to
// zp_flaeche_frei.
zp_flaeche* zp_pult_flaeche(zp_pult* p) { return H::Von(H::Aus(p)->Mal.get()); }
float zp_pult_zoom(const zp_pult* p) { return H::Aus(p)->Zoom.load(); }

zp_status zp_pult_neuer_punkt(zp_pult* p, int64_t x, int64_t y) {
    return Grenze::Schuetzen([&] { H::Aus(p)->NeuerPunkt(x, y); });
}
zp_status zp_pult_neuer_kreis(zp_pult* p, int64_t x, int64_t y, int64_t r) {
    return Grenze::Schuetzen([&] { H::Aus(p)->NeuerKreis(x, y, r); });
}
zp_status zp_pult_neue_linie(zp_pult* p, int64_t x, int64_t y, int64_t x2, int64_t y2) {
    return Grenze::Schuetzen([&] { H::Aus(p)->NeueLinie(x, y, x2, y2); });
}
zp_status zp_pult_neues_rechteck(zp_pult* p, int64_t x, int64_t y, int64_t b, int64_t h) {
    return Grenze::Schuetzen([&] { H::Aus(p)->NeuesRechteck(x, y, b, h); });
}

zp_status zp_pult_jedes_bild(zp_pult* p, zp_bild bild, void* kontext, void* begleiter,
                             zp_frei frei) {
    Uebergabe uebergabe{begleiter, frei};
    return Grenze::Schuetzen([&] {
        if (bild == nullptr) return;
        Zeichenpult* pult = H::Aus(p);
        // Booked under the pult's surface, the address that zp_pult_frei closes. As with a click
        // handler, the begleiter is its own key.
        if (uebergabe.begleiter != nullptr)
            uebergabe.behalten(pult->Mal.get(), uebergabe.begleiter);
        pult->JedesBild([bild, kontext](double sekunden) {
            // Thrown while a frame runs, not during this call, so it goes to the code that runs
            // the frame.
            if (bild(kontext, sekunden) != ZP_OK) Gastausnahme::Werfen();
        });
    });
}

// The widgets leave as void*, so the C interface needs no types of the window library. An unknown
// number gives null.
void* zp_pult_widget(const zp_pult* p, int32_t welches) {
    const Zeichenpult* pult = H::Aus(p);
    switch (welches) {
        case ZP_FENSTER:
            return static_cast<void*>(pult->Fenster.load());
        case ZP_LABEL_TIME:
            return static_cast<void*>(pult->LabelTime.load());
        case ZP_LABEL_TEXT:
            return static_cast<void*>(pult->LabelText.load());
        default:
            return nullptr;
    }
}

zp_status zp_pult_im_fenster(zp_pult* p, void (*auftrag)(void* kontext), void* kontext,
                             bool* gelaufen) {
    bool ja = false;
    const zp_status status = Grenze::Schuetzen([&] {
        // auftrag returns nothing and so cannot report a failure of its own. ja stays false when
        // auftrag is null or ImFenster throws, and *gelaufen is written in both cases.
        if (auftrag != nullptr) ja = H::Aus(p)->ImFenster([auftrag, kontext] { auftrag(kontext); });
    });
    if (gelaufen != nullptr) *gelaufen = ja;
    return status;
}

}  // extern "C"
