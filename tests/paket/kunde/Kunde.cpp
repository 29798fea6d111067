// Opens the board, registers a draggable rectangle and a key listener, drags the rectangle
// through the board's handlers on the window's thread, prints what its receiver saw, and closes
// the window again.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <iostream>
#include <string>

#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>

namespace {

class Empfaenger : public zeichenpult::MausInterface, public zeichenpult::TastaturInterface {
public:
    bool MitMausAngeklickt(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Angeklickt", n, x, y);
    }
    bool MitMausLosgelassen(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Losgelassen", n, x, y);
    }
    bool MitMausVerschoben(const std::string& n, std::int64_t x, std::int64_t y) override {
        return melde("Verschoben", n, x, y);
    }
    void TasteGedrueckt(const std::string& name) override { std::cout << "Taste " << name << '\n'; }

private:
    static bool melde(const char* was, const std::string& n, std::int64_t x, std::int64_t y) {
        std::cout << was << ' ' << n << ' ' << x << ' ' << y << '\n';
        return true;
    }
};

// The board refers to these until the process ends.
Empfaenger empfaenger;
auto rechteck = zeichenpult::NewRechteck(10, 10, 20, 20);
zeichenpult::Verschiebbar eintrag{rechteck.get(), "R", &empfaenger};

}  // namespace

int main() {
    zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& pult) {
        pult.NeuerKreis(100, 100, 50);
        pult.Mal->NeuesVerschiebbares(&eintrag);
        pult.Mal->NeuerTastenhoerer(&empfaenger);
        // The handlers run on the window's thread, as the toolkit runs them.
        QMetaObject::invokeMethod(
            qApp,
            [&pult] {
                pult.Mal->Ziehen(12, 12);
                pult.Mal->Ziehen(52, 32);
                pult.Mal->ZiehenBeendet(true);
                pult.Mal->Tippen(52, 32);
                pult.Mal->taste("A");
                if (pult.Fenster) pult.Fenster->close();
            },
            Qt::QueuedConnection);
    });
    std::cout << "Anker " << rechteck->GetX() << ' ' << rechteck->GetY() << '\n';
    return 0;
}
