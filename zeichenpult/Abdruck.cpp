#include <zeichenpult/Abdruck.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Linienlauf.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>

#include <typeinfo>

namespace zeichenpult {

namespace {

// The fields of g as a shape of type art.
Abdruck felder(const Geo& g, Abdruck::Art art) {
    Abdruck a;
    a.Typ = art;
    a.X = g.GetX();
    a.Y = g.GetY();
    switch (art) {
        case Abdruck::Art::Kreis:
            a.A = static_cast<const Kreis&>(g).Radius;
            break;
        case Abdruck::Art::Linie: {
            // The extent the line is drawn with, its long form included.
            const Linienlauf lauf(static_cast<const Linie&>(g));
            a.A = lauf.Breite;
            a.B = lauf.Hoehe;
            break;
        }
        case Abdruck::Art::Rechteck: {
            const auto& r = static_cast<const Rechteck&>(g);
            a.A = r.Breite;
            a.B = r.Hoehe;
            break;
        }
        case Abdruck::Art::Punkt:
        case Abdruck::Art::Fremd:
            break;
    }
    return a;
}

}  // namespace

Abdruck Abdruck::Von(const Geo& g) {
    // The exact type: a type derived from one of the four may draw differently.
    const std::type_info& typ = typeid(g);
    if (typ == typeid(Punkt)) return felder(g, Art::Punkt);
    if (typ == typeid(Kreis)) return felder(g, Art::Kreis);
    if (typ == typeid(Linie)) return felder(g, Art::Linie);
    if (typ == typeid(Rechteck)) return felder(g, Art::Rechteck);
    return {};
}

bool Abdruck::Gleich(const Geo& g) const {
    if (Typ == Art::Fremd) return false;
    const Abdruck jetzt = felder(g, Typ);
    return jetzt.X == X && jetzt.Y == Y && jetzt.A == A && jetzt.B == B;
}

}  // namespace zeichenpult
