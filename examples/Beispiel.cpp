// An example of a program of its own on the board: it opens the board window, draws a few
// shapes, and registers a draggable rectangle and circle and a key listener that report every
// call on standard output. The circle refuses to be moved, so it stays pinned where it is.
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "Kreis.h"
#include "MausInterface.h"
#include "Rechteck.h"
#include "TastaturInterface.h"
#include "Verschiebbar.h"
#include "Zeichenpult.h"

namespace {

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
}

}  // namespace

int main() {
    zeichenpult::NewZeichenpult(aufbauen);
    return 0;
}
