#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fenster/Zoomsteuerung.h"
#include "flaeche/Zoomfeld.h"

// A zoom field that behaves like the toolkit's entry: a write of a different text is a change and
// runs the handler before it returns, a write of the same text is none. It also is the field the
// surface's wheel handler calls.
class Testfeld : public zeichenpult::intern::Zoomfeld {
public:
    std::string Text;
    // Every text the handler ran with, in order.
    std::vector<std::string> Aufrufe;
    // The handler; set before the field is used.
    zeichenpult::intern::Zoomsteuerung* Steuerung = nullptr;
    // How deeply handler runs through the field are nested at the moment, counted on from the
    // value it has when the outermost one starts.
    int Tiefe = 0;
    // Told of every handler run, once Tiefe counts it, before the handler runs.
    std::function<void(const std::string& text)> BeimAufruf;

    // The user changes the text: the handler runs with the new text.
    void Tippen(const std::string& s);
    void SetzeText(const std::string& s) override;
    void Aenderung(const std::string& s) override;

private:
    void handler(const std::string& s);
};
