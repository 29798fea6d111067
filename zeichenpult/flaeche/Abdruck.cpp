#include "flaeche/Abdruck.h"

#include <iterator>
#include <typeinfo>

#include "modell/Feldform.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Linienlauf.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"

namespace zeichenpult::intern {

namespace {

// Both number the board's types alike, Keine as Fremd.
static_assert(static_cast<int>(Abdruck::Art::Fremd) == static_cast<int>(Feldform::Art::Keine) &&
              static_cast<int>(Abdruck::Art::Punkt) == static_cast<int>(Feldform::Art::Punkt) &&
              static_cast<int>(Abdruck::Art::Kreis) == static_cast<int>(Feldform::Art::Kreis) &&
              static_cast<int>(Abdruck::Art::Linie) == static_cast<int>(Feldform::Art::Linie) &&
              static_cast<int>(Abdruck::Art::Rechteck) ==
                  static_cast<int>(Feldform::Art::Rechteck) &&
              static_cast<int>(Abdruck::Art::Text) == static_cast<int>(Feldform::Art::Text));

Abdruck::Art alsArt(Feldform::Art art) { return static_cast<Abdruck::Art>(art); }

// The fields of a shape whose fields lie in a program's face, as those of the board's own type;
// read where they lie, as the surface compares them for every shape often.
Abdruck felder(const Feldform& f, Abdruck::Art art) {
    const std::int64_t* xy = f.Xy();
    Int128 a = 0, b = 0;
    switch (art) {
        case Abdruck::Art::Kreis:
            a = f.Ab()[0];
            break;
        case Abdruck::Art::Linie: {
            const Linienlauf lauf(f.AlsLinie());
            a = lauf.Breite;
            b = lauf.Hoehe;
            break;
        }
        case Abdruck::Art::Rechteck:
            a = f.Ab()[0];
            b = f.Ab()[1];
            break;
        case Abdruck::Art::Text:
            a = f.Inhalt()->Fassung();
            break;
        case Abdruck::Art::Punkt:
        case Abdruck::Art::Fremd:
            break;
    }
    // Made at once: one store a member, as the surface takes a fingerprint of every shape it
    // draws afresh.
    return Abdruck{art, xy[0], xy[1], a, b, {}, 0, true, f.XyVersatz(), f.AbVersatz()};
}

// The fields of g, a shape of the board's own type art that holds them itself.
Abdruck eigeneFelder(const Geo& g, Abdruck::Art art) {
    Int128 a = 0, b = 0;
    switch (art) {
        case Abdruck::Art::Kreis:
            a = static_cast<const Kreis&>(g).Radius;
            break;
        case Abdruck::Art::Linie: {
            // The extent the line is drawn with, its long form included.
            const Linienlauf lauf(static_cast<const Linie&>(g));
            a = lauf.Breite;
            b = lauf.Hoehe;
            break;
        }
        case Abdruck::Art::Rechteck: {
            const auto& r = static_cast<const Rechteck&>(g);
            a = r.Breite;
            b = r.Hoehe;
            break;
        }
        case Abdruck::Art::Text:
            a = static_cast<const Text&>(g).Fassung();
            break;
        case Abdruck::Art::Punkt:
        case Abdruck::Art::Fremd:
            break;
    }
    return Abdruck{art, g.GetX(), g.GetY(), a, b, {}, 0, false, 0, 0};
}

// The fields of g as a shape of type art.
Abdruck felder(const Geo& g, Abdruck::Art art) {
    if (const Feldform* f = Feldform::Als(g)) return felder(*f, art);
    return eigeneFelder(g, art);
}

}  // namespace

Abdruck::Art Abdruck::TypVon(const Geo& g) {
    // The exact type: a type derived from one of the four may draw differently. A shape made
    // in this library has the very type objects below, which is quick to tell; comparing the
    // types' names finds the same types in other binaries too.
    const std::type_info& typ = typeid(g);
    // The shapes whose fields lie in a program's face of them draw as the board's own; a
    // program adds many.
    if (&typ == &typeid(Feldform)) return alsArt(static_cast<const Feldform&>(g).Typ());
    const std::type_info* const typen[] = {&typeid(Punkt), &typeid(Kreis), &typeid(Linie),
                                           &typeid(Rechteck), &typeid(Text)};
    constexpr Art arten[] = {Art::Punkt, Art::Kreis, Art::Linie, Art::Rechteck, Art::Text};
    constexpr std::size_t n = std::size(arten);
    for (std::size_t i = 0; i < n; ++i)
        if (&typ == typen[i]) return arten[i];
    // Comparing names is slow, and a program adds many shapes of the same type of its own: the
    // last such type is remembered.
    thread_local const std::type_info* letzterFremder = nullptr;
    if (&typ == letzterFremder) return Art::Fremd;
    for (std::size_t i = 0; i < n; ++i)
        if (typ == *typen[i]) return arten[i];
    letzterFremder = &typ;
    return Art::Fremd;
}

Abdruck Abdruck::Von(const Geo& g) {
    const Art art = TypVon(g);
    return art == Art::Fremd ? Abdruck{} : felder(g, art);
}

bool Abdruck::Gleich(const Geo& g) const {
    if (Typ == Art::Fremd) return false;
    if (ImGesicht && (Typ == Art::Punkt || Typ == Art::Kreis || Typ == Art::Rechteck)) {
        // The surface compares every shape often: the fields are read in the face alone.
        const std::int64_t* xy = Feldform::FeldBei(g, GesichtXy);
        if (xy[0] != X || xy[1] != Y) return false;
        if (Typ == Art::Punkt) return true;
        const std::int64_t* ab = Feldform::FeldBei(g, GesichtAb);
        return ab[0] == A && (Typ == Art::Kreis || ab[1] == B);
    }
    if (ImGesicht) {
        const Abdruck jetzt = felder(static_cast<const Feldform&>(g), Typ);
        return jetzt.X == X && jetzt.Y == Y && jetzt.A == A && jetzt.B == B;
    }
    // Compared field by field, without a whole fingerprint made for every shape.
    if (g.GetX() != X || g.GetY() != Y) return false;
    switch (Typ) {
        case Art::Kreis:
            return static_cast<const Kreis&>(g).Radius == A;
        case Art::Rechteck: {
            const auto& r = static_cast<const Rechteck&>(g);
            return r.Breite == A && r.Hoehe == B;
        }
        case Art::Linie:
        case Art::Text: {
            const Abdruck jetzt = eigeneFelder(g, Typ);
            return jetzt.A == A && jetzt.B == B;
        }
        case Art::Punkt:
        case Art::Fremd:
            break;
    }
    return true;
}

}  // namespace zeichenpult::intern
