/*
 * Routes typed, programmatic and direct changes into one recording handler; Text is stored first,
 * so an equal write from inside it stops.
 */
#include "Testfeld.h"

void Testfeld::Tippen(const std::string& s) {
    if (s == Text) return;
    Text = s;
    handler(s);
}

void Testfeld::SetzeText(const std::string& s) { Tippen(s); }

void Testfeld::Aenderung(const std::string& s) { handler(s); }

void Testfeld::handler(const std::string& s) {
    Aufrufe.push_back(s);
    ++Tiefe;
    if (BeimAufruf) BeimAufruf(s);
    Steuerung->Aendern(s);
    --Tiefe;
}
