// A program of its own on the board whose code throws where the argument says, for the test of
// what the board does with an exception that escapes a learner's code.
//
//   ausnahmeprogramm empfaenger          the receiver of the rectangle at (40, 40), 120 x 80,
//                                        throws when it is clicked
//   ausnahmeprogramm ziehen              the same receiver throws when the rectangle is to move
//   ausnahmeprogramm tastenhoerer        the key listener throws a std::out_of_range
//   ausnahmeprogramm ganzzahl            the key listener throws an int
//   ausnahmeprogramm arbeiter            the function beside the window throws after a line of
//                                        standard input
//   ausnahmeprogramm imfenster           the same, from work it hands to ImFenster
//   ausnahmeprogramm imfenster_gefangen  the same, but the function catches it and goes on
//
// It writes "bereit" once everything is registered.
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string fall;

class Werfer : public zeichenpult::MausInterface {
public:
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        if (fall == "empfaenger") throw std::runtime_error("Empfänger kaputt");
        return true;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override {
        if (fall == "ziehen") throw std::runtime_error("Verschieben kaputt");
        return true;
    }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
};

class Tastenwerfer : public zeichenpult::TastaturInterface {
public:
    void TasteGedrueckt(const std::string& name) override {
        // A line break in the text must not break the report's line.
        if (fall == "tastenhoerer") throw std::out_of_range("Taste " + name + "\nkaputt");
        if (fall == "ganzzahl") throw 42;
    }
};

void aufbauen(zeichenpult::Zeichenpult& pult) {
    pult.NeuesVerschiebbares(zeichenpult::NewVerschiebbar(zeichenpult::NewRechteck(40, 40, 120, 80),
                                                          "Rechteck", std::make_unique<Werfer>()));
    pult.NeuerTastenhoerer(std::make_unique<Tastenwerfer>());
    std::cout << "bereit" << std::endl;
    if (fall != "arbeiter" && fall != "imfenster" && fall != "imfenster_gefangen") return;
    std::string zeile;
    std::getline(std::cin, zeile);
    if (fall == "arbeiter") throw std::runtime_error("Arbeiter kaputt");
    const auto werfen = [] { throw std::logic_error("Fensterarbeit kaputt"); };
    if (fall == "imfenster") {
        pult.ImFenster(werfen);
        return;
    }
    try {
        pult.ImFenster(werfen);
    } catch (const std::logic_error& e) {
        std::cout << "gefangen: " << e.what() << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) fall = argv[1];
    zeichenpult::NewZeichenpult(aufbauen);
    return 0;
}
