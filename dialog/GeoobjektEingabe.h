#pragma once

#include <konsole/Konsole.h>

#include <memory>
#include <string_view>

#include "Dreieck.h"
#include "Kreis.h"
#include "Linie.h"
#include "Punkt.h"
#include "Rechteck.h"

// The answer to every invalid object.
inline constexpr std::string_view falscheWerte = "falsche Werte eingegeben\n";

// Asks for the numbers of one object on the console and checks them.
// Each operation returns no record (nullptr) when the object is invalid.
class GeoobjektEingabe {
public:
    konsole::Konsole io;

    std::shared_ptr<Punkt> punktEingeben() const;
    // A bad corner still leads to the radius prompt.
    std::shared_ptr<Kreis> kreisEingeben() const;
    // A bad point does not end the input: both points are always asked for.
    std::shared_ptr<Linie> linieEingeben() const;
    // A bad corner ends the input at once.
    std::shared_ptr<Rechteck> rechteckEingeben() const;
    // A bad corner does not end the input: all three corners are always asked for.
    std::shared_ptr<Dreieck> dreieckEingeben() const;
};

GeoobjektEingabe newGeoObjektEingabe();
