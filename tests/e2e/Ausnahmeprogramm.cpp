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
//   ausnahmeprogramm ohne_text           the receiver throws an exception whose what() is null
//   ausnahmeprogramm kein_utf8           ... one whose what() is not valid UTF-8
//   ausnahmeprogramm lang                ... one whose what() is 100,000 bytes long
//   ausnahmeprogramm zeichnen            after a line of input, the function adds a shape of its
//                                        own whose Zeichnen throws
//   ausnahmeprogramm neuzeichnen         the rectangle is a shape of its own whose Zeichnen asks
//                                        for NeuZeichen when it is dragged
//   ausnahmeprogramm imfenster_zeichnen  after a line of input, the function adds a shape whose
//                                        Zeichnen calls ImFenster
//   ausnahmeprogramm ende_arbeiter       a thread draws without pause; after a line of input the
//                                        function calls std::exit(3)
//   ausnahmeprogramm ende_hoerer         a thread draws without pause; the key listener calls
//                                        std::exit(4)
//   ausnahmeprogramm klickhoerer         the click listener throws at every press on the board
//   ausnahmeprogramm loslassen           the key listener throws at a key's release
//   ausnahmeprogramm bild                after a line of input, the function adds a frame
//                                        function that throws
//
// It writes "bereit" once everything is registered.
#include <zeichenpult/Geo.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

// An exception of the learner's own whose text is missing.
class OhneText : public std::exception {
public:
    const char* what() const noexcept override { return nullptr; }
};

namespace {

std::string fall;
zeichenpult::Zeichenpult* brett = nullptr;

// The rectangle's place as a shape of the program's own: its Zeichnen throws, or asks for a
// full redraw once it has been moved.
class Eigenform : public zeichenpult::Geo {
public:
    std::int64_t X = 40, Y = 40;
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X += x;
        Y += y;
    }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return x >= X && x <= X + 120 && y >= Y && y <= Y + 80;
    }
    void Zeichnen(zeichenpult::Matrix& m) const override {
        for (std::int64_t x = X; x <= X + 120; ++x) m.setzePunkt(x, Y);
        if (fall == "zeichnen") throw std::runtime_error("Zeichnen kaputt");
        if (fall == "neuzeichnen" && X != 40) brett->Mal->NeuZeichen();
        if (fall == "imfenster_zeichnen") brett->ImFenster([] {});
    }
};

// Draws and refreshes without pause, so the window keeps painting.
void dauernZeichnen(zeichenpult::Zeichenpult& pult) {
    std::thread([&pult] {
        for (std::int64_t i = 0;; ++i) {
            pult.NeuerPunkt(200 + i % 150, 300 + (i / 150) % 150);
            pult.Mal->Repaint();
        }
    }).detach();
}

class Werfer : public zeichenpult::MausInterface {
public:
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override {
        if (fall == "empfaenger") throw std::runtime_error("Empfänger kaputt");
        if (fall == "ohne_text") throw OhneText();
        if (fall == "kein_utf8")
            throw std::runtime_error(
                "a\xff"
                "b\xc3\x28"
                "c\xe2\x82");
        if (fall == "lang") throw std::length_error(std::string(100000, 'x'));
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
        if (fall == "ende_hoerer") std::exit(4);
    }
    void TasteLosgelassen(const std::string& name) override {
        if (fall == "loslassen") throw std::runtime_error("Los von " + name + " kaputt");
    }
};

void aufbauen(zeichenpult::Zeichenpult& pult) {
    brett = &pult;
    std::unique_ptr<zeichenpult::Geo> form = zeichenpult::NewRechteck(40, 40, 120, 80);
    if (fall == "neuzeichnen") form = std::make_unique<Eigenform>();
    pult.NeuesVerschiebbares(
        zeichenpult::NewVerschiebbar(std::move(form), "Rechteck", std::make_unique<Werfer>()));
    pult.NeuerTastenhoerer(std::make_unique<Tastenwerfer>());
    if (fall == "klickhoerer")
        pult.BeiKlick([](std::int64_t x, std::int64_t y, zeichenpult::Maustaste) {
            throw std::runtime_error("Klick " + std::to_string(x) + " " + std::to_string(y));
        });
    if (fall == "ende_arbeiter" || fall == "ende_hoerer") dauernZeichnen(pult);
    std::cout << "bereit" << std::endl;
    if (fall != "arbeiter" && fall != "imfenster" && fall != "imfenster_gefangen" &&
        fall != "zeichnen" && fall != "imfenster_zeichnen" && fall != "ende_arbeiter" &&
        fall != "bild")
        return;
    std::string zeile;
    std::getline(std::cin, zeile);
    if (fall == "arbeiter") throw std::runtime_error("Arbeiter kaputt");
    if (fall == "ende_arbeiter") std::exit(3);
    if (fall == "bild") {
        pult.JedesBild([](double) { throw std::runtime_error("Bild kaputt"); });
        return;
    }
    if (fall == "zeichnen" || fall == "imfenster_zeichnen") {
        pult.Mal->Hinzu(std::make_unique<Eigenform>());
        return;
    }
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
