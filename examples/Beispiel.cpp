// An example of a program of its own on the board: it opens the board window, draws a few
// shapes, and registers a draggable rectangle and circle and a key listener that report every
// call on standard output. The circle refuses to be moved, so it stays pinned where it is.
//
// A line "zustand" on standard input asks for the board's state. The answer is a block of lines:
//
//   Zustand
//   Form Linie: 10 480 380 0                every shape drawn, in its text form, in order
//   Verschiebbar Rechteck Rechteck: ...     every draggable entry, its shape where it is now
//   Zoom 0x1.19999ap+0 1.10000002           the board's zoom, exact in hexadecimal, and decimal
//   Flaechenzoom 0x1.19999ap+0 1.10000002   the surface's copy of the zoom
//   Zoomfeld 1.1                            the zoom field's text
//   Zustand Ende
//
// A point has no text form of its own; it reads "Punkt: X Y" here. Requests are answered while
// the window is open.
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#endif

#include "Hauptfenster.h"
#include "Kreis.h"
#include "MausInterface.h"
#include "Punkt.h"
#include "Rechteck.h"
#include "TastaturInterface.h"
#include "Verschiebbar.h"
#include "Zeichenpult.h"

namespace {

// Whether the process started with a standard input. When it was closed, the next file opened
// takes descriptor 0, such as the connection to the X server, and reading it would take the
// toolkit's bytes.
bool eingabeOffen = true;

// Receivers and the key listener run on the window's thread, the set-up on a worker; one lock
// keeps their lines whole.
void zeile(const std::string& text) {
    static std::mutex sperre;
    std::lock_guard<std::mutex> halten(sperre);
    std::cout << text << '\n' << std::flush;
}

// Prints every question of the board and its answer. Answers true to all of them, except to
// moves when the shape is pinned.
class Ansager : public zeichenpult::MausInterface {
public:
    explicit Ansager(bool verschiebbar) : verschiebbar(verschiebbar) {}

    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("MitMausAngeklickt", name, x, y, true);
    }
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("MitMausLosgelassen", name, x, y, true);
    }
    bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override {
        return melde("MitMausVerschoben", name, x, y, verschiebbar);
    }

private:
    bool verschiebbar;

    static bool melde(const char* frage, const std::string& name, std::int64_t x, std::int64_t y,
                      bool antwort) {
        zeile(std::string(frage) + " " + name + " " + std::to_string(x) + " " + std::to_string(y) +
              " -> " + (antwort ? "true" : "false"));
        return antwort;
    }
};

class Tastenschreiber : public zeichenpult::TastaturInterface {
public:
    void TasteGedrueckt(const std::string& name) override { zeile("TasteGedrueckt " + name); }
};

std::string textform(const zeichenpult::Geo& form) {
    if (typeid(form) == typeid(zeichenpult::Punkt))
        return "Punkt: " + std::to_string(form.GetX()) + " " + std::to_string(form.GetY());
    return form.String();
}

// Exact in hexadecimal; nine significant digits also bring a float back unchanged.
std::string zoomtext(float zoom) {
    char text[64];
    std::snprintf(text, sizeof text, "%a %.9g", static_cast<double>(zoom),
                  static_cast<double>(zoom));
    return text;
}

// Runs on the window's thread: the pointer handlers move the draggable shapes there, and the
// zoom field may only be read there.
std::string zustand(const zeichenpult::Zeichenpult& pult) {
    std::string bericht = "Zustand\n";
    for (const zeichenpult::Geo* form : pult.Mal->Objekte())
        bericht += "Form " + textform(*form) + "\n";
    for (const zeichenpult::Verschiebbar* v : pult.Mal->Klickbar())
        bericht += "Verschiebbar " + v->Name + " " + textform(*v->Objekt) + "\n";
    bericht += "Zoom " + zoomtext(pult.Zoom.load()) + "\n";
    bericht += "Flaechenzoom " + zoomtext(pult.Mal->Zoom.load()) + "\n";
    const auto* fenster = dynamic_cast<const zeichenpult::Hauptfenster*>(pult.Fenster);
    if (fenster != nullptr && fenster->Zoomfeld() != nullptr)
        bericht += "Zoomfeld " + fenster->Zoomfeld()->text().toStdString() + "\n";
    bericht += "Zustand Ende";
    return bericht;
}

// Answers every "zustand" on standard input until the input ends. The window exists from before
// this thread started until the event loop has ended, so it is there for every request made
// while it is open.
void zustandMelden(zeichenpult::Zeichenpult& pult) {
    QWidget* const fenster = pult.Fenster;
    if (fenster == nullptr || !eingabeOffen) return;
    std::string befehl;
    while (std::getline(std::cin, befehl)) {
        if (befehl != "zustand") continue;
        // The call returns once the window's thread has written the answer; the lock hands it
        // over in a way that thread checkers see as well.
        std::mutex uebergabe;
        std::string bericht;
        QMetaObject::invokeMethod(
            fenster,
            [&] {
                std::string text = zustand(pult);
                std::lock_guard<std::mutex> halten(uebergabe);
                bericht = std::move(text);
            },
            Qt::BlockingQueuedConnection);
        std::lock_guard<std::mutex> halten(uebergabe);
        zeile(bericht);
    }
}

// Runs on the worker thread beside the window.
void aufbauen(zeichenpult::Zeichenpult& pult) {
    // Fixed shapes, drawn like the dialog draws.
    pult.NeueLinie(10, 480, 390, 480);
    pult.NeuerKreis(300, 40, 30);
    pult.NeuesRechteck(250, 400, 100, 40);
    pult.NeuerPunkt(200, 450);

    // The board only refers to its entries, and they must outlive it; the board lives until the
    // process ends, so these are never freed either.
    auto* rechteck = zeichenpult::NewRechteck(40, 40, 120, 80).release();
    auto* kreis = zeichenpult::NewKreis(200, 240, 60).release();
    auto* frei = new Ansager(true);
    auto* fest = new Ansager(false);
    auto* r = new zeichenpult::Verschiebbar{rechteck, "Rechteck", frei};
    auto* k = new zeichenpult::Verschiebbar{kreis, "Kreis", fest};
    pult.Mal->NeuesVerschiebbares(r);
    pult.Mal->NeuesVerschiebbares(k);
    pult.Mal->NeuerTastenhoerer(new Tastenschreiber);
    zeile("bereit");
    zustandMelden(pult);
}

}  // namespace

int main() {
#ifndef _WIN32
    // On Windows no file of the toolkit's can take the place of a closed standard input.
    eingabeOffen = ::fcntl(0, F_GETFD) != -1;
#endif
    zeichenpult::NewZeichenpult(aufbauen);
    return 0;
}
