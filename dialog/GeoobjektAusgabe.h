#pragma once

#include <konsole/Konsole.h>
#include <zeichenpult/Zeichenpult.h>

#include "GeoobjektEingabe.h"

// The dialog proper: shows the menu, has one object read and draws it when it is valid.
class GeoobjektAusgabe {
public:
    zeichenpult::Zeichenpult& ib;
    konsole::Konsole io;
    GeoobjektEingabe geoin;

    // One pass: the menu, one choice, at most one object; there is no loop.
    void dialog() const;

    void punktAusgeben() const;
    void kreisAusgeben() const;
    void linieAusgeben() const;
    void rechteckAusgeben() const;
    void dreieckAusgeben() const;
};

// Gives the dialog and its input a console each; both read the same standard input.
GeoobjektAusgabe newGeoObjektAusgabe(zeichenpult::Zeichenpult& ib);
