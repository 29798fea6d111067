// A program of its own on the board: it opens the board window, draws a few shapes, and
// registers a draggable rectangle and circle and a key listener that report every call on
// standard output. The circle refuses to be moved, so it stays pinned where it is.
#include <konsole/Konsole.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace {

// The set-up runs on a worker thread, receivers and listeners on the window's thread; one lock
// keeps their lines whole. The lines go out through the console's output, as the dialog's do: a
// standard output whose reader has gone (`zeichenpult-beispiel | head -1`) takes them no more,
// but does not end the program, where std::cout would let SIGPIPE end it.
void zeile(const std::string& text) {
    static std::mutex sperre;
    std::lock_guard<std::mutex> halten(sperre);
    konsole::New().Ausgeben(text + "\n");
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
    pult.NeueLinie(10, 480, 390, 480);      // from (10, 480) to (390, 480)
    pult.NeuerKreis(300, 40, 30);           // top-left corner of the bounding square, radius
    pult.NeuesRechteck(250, 400, 100, 40);  // top-left corner, width, height
    pult.NeuerPunkt(200, 450);

    // The board takes the entries and the listener over and keeps them as long as it lives.
    pult.NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        zeichenpult::NewRechteck(40, 40, 120, 80), "Rechteck", std::make_unique<Ansager>(true)));
    pult.NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        zeichenpult::NewKreis(200, 240, 60), "Kreis", std::make_unique<Ansager>(false)));
    pult.NeuerTastenhoerer(std::make_unique<Tastenschreiber>());
    zeile("bereit");
}

}  // namespace

int main() {
#ifdef _WIN32
    // Lines end in "\n" alone, as the board's own program writes them; the C runtime's text
    // mode would write "\r\n". The program reads nothing, so only its output is switched.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    zeichenpult::NewZeichenpult(aufbauen);
    return 0;
}
