// A program on the board for the end-to-end tests: it draws a few fixed shapes, registers a
// draggable rectangle and a pinned circle and a key listener, prints "bereit", and then answers
// every line "zustand" on standard input with the board's state:
//
//   Zustand
//   Form Linie: 10 480 380 0                every shape drawn, in its text form, in order
//   Verschiebbar Rechteck Rechteck: ...     every draggable entry, its shape where it is now
//   Zoom 0x1.19999ap+0 1.10000002           the board's zoom, exact in hexadecimal, and decimal
//   Flaechenzoom 0x1.19999ap+0 1.10000002   the surface's copy of the zoom
//   Zoomfeld 1.1                            the zoom field's text
//   Tasten 3                                how many keys the listener has heard
//   Letzte Taste B                          the name of the last of them, if any
//   Zustand Ende
//
// A line "dauerzeichnen" makes the program draw points without end instead, beside the window;
// it prints "zeichnet" and reads no further lines.
//
// A point has no text form of its own; it reads "Punkt: X Y" here. The state is read on the
// window's thread; once the window has closed, requests go unanswered. When NewZeichenpult has
// returned, the program prints "beendet" and ends.
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Zeilenausgabe.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Kreis.h"
#include "modell/MausInterface.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/TastaturInterface.h"
#include "modell/Verschiebbar.h"
#include "qt/Hauptfenster.h"

namespace {

// Agrees to everything, except to moves of a pinned shape.
class Zustimmung : public zeichenpult::intern::MausInterface {
public:
    explicit Zustimmung(bool beweglich) : beweglich(beweglich) {}
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override { return true; }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        return beweglich;
    }

private:
    bool beweglich;
};

class Tastenzaehler : public zeichenpult::intern::TastaturInterface {
public:
    std::atomic<long> Anzahl{0};
    void TasteGedrueckt(const std::string& name) override {
        std::lock_guard<std::mutex> halten(sperre);
        letzte = name;
        ++Anzahl;
    }
    std::string Letzte() const {
        std::lock_guard<std::mutex> halten(sperre);
        return letzte;
    }

private:
    mutable std::mutex sperre;
    std::string letzte;
};

std::string textform(const zeichenpult::intern::Geo& form) {
    if (const auto* p = dynamic_cast<const zeichenpult::intern::Punkt*>(&form))
        return "Punkt: " + std::to_string(p->X) + " " + std::to_string(p->Y);
    return form.String();
}

// Exact in hexadecimal; nine significant digits also bring a float back unchanged.
std::string zoomtext(float zoom) {
    char text[64];
    std::snprintf(text, sizeof text, "%a %.9g", static_cast<double>(zoom),
                  static_cast<double>(zoom));
    return text;
}

// On the window's thread: the handlers move the draggable shapes there, and the zoom field
// lives there.
std::string zustand(const zeichenpult::intern::Zeichenpult& pult, const Tastenzaehler& tasten) {
    std::string bericht = "Zustand\n";
    for (const zeichenpult::intern::Geo* form : pult.Mal->Objekte())
        bericht += "Form " + textform(*form) + "\n";
    for (const zeichenpult::intern::Verschiebbar* v : pult.Mal->Klickbar())
        bericht += "Verschiebbar " + v->Name + " " + textform(*v->Objekt) + "\n";
    bericht += "Zoom " + zoomtext(pult.Zoom.load()) + "\n";
    bericht += "Flaechenzoom " + zoomtext(pult.Mal->Zoom.load()) + "\n";
    const auto* fenster =
        dynamic_cast<const zeichenpult::intern::Hauptfenster*>(pult.Fenster.load());
    if (fenster != nullptr && fenster->Zoomfeld() != nullptr)
        bericht += "Zoomfeld " + fenster->Zoomfeld()->text().toStdString() + "\n";
    bericht += "Tasten " + std::to_string(tasten.Anzahl.load()) + "\n";
    if (const std::string letzte = tasten.Letzte(); !letzte.empty())
        bericht += "Letzte Taste " + letzte + "\n";
    bericht += "Zustand Ende";
    return bericht;
}

// Whether the process started with a standard input. When it was closed, the next file opened
// takes descriptor 0, such as the connection to the X server, and reading it would take the
// toolkit's bytes.
bool eingabeOffen = true;

// Draws without end, a point each millisecond on a new place, so that the window repaints all
// the time and the board's list of shapes grows slowly. Prints "zeichnet" once it has begun.
[[noreturn]] void dauerzeichnen(zeichenpult::intern::Zeichenpult& pult) {
    ausgeben("zeichnet");
    for (std::int64_t i = 0;; ++i) {
        pult.NeuerPunkt(1 + i % 358, 1 + (i / 358) % 438);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void aufbauen(zeichenpult::intern::Zeichenpult& pult) {
    pult.NeueLinie(10, 480, 390, 480);
    pult.NeuerKreis(300, 40, 30);
    pult.NeuesRechteck(250, 400, 100, 40);
    pult.NeuerPunkt(200, 450);
    pult.NeuesVerschiebbares(
        zeichenpult::intern::NewVerschiebbar(zeichenpult::intern::NewRechteck(40, 40, 120, 80),
                                             "Rechteck", std::make_unique<Zustimmung>(true)));
    pult.NeuesVerschiebbares(zeichenpult::intern::NewVerschiebbar(
        zeichenpult::intern::NewKreis(200, 240, 60), "Kreis", std::make_unique<Zustimmung>(false)));
    auto& tasten =
        static_cast<Tastenzaehler&>(pult.NeuerTastenhoerer(std::make_unique<Tastenzaehler>()));
    ausgeben("bereit");

    if (!eingabeOffen) return;
    std::string befehl;
    while (std::getline(std::cin, befehl)) {
        if (befehl == "dauerzeichnen") dauerzeichnen(pult);
        if (befehl != "zustand") continue;
        std::string bericht;
        if (pult.ImFenster([&] { bericht = zustand(pult, tasten); })) ausgeben(bericht);
    }
}

}  // namespace

int main() {
    eingabeOffen = ::fcntl(0, F_GETFD) != -1;
    zeichenpult::intern::NewZeichenpult(aufbauen);
    ausgeben("beendet");
    return 0;
}
