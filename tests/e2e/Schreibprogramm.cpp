// A program on the board for the end-to-end test of shapes of a learner's own that write the
// matrix in any way (schreibweisen::schreibfaelle). It prints "bereit", then answers these lines
// on standard input:
//
//   hinzu NAME X Y      adds, from the worker, a shape that writes in the way NAME at (X, Y)
//   ziehbar NAME X Y    registers such a shape as draggable
//   ziehen X Y DX DY    drags, through the surface's pointer handlers on the window's thread,
//                       from the cell (X, Y) by (DX, DY) in three steps, with paints between
//                       them, and releases
//
// Once the window has painted after a line, it writes the board's picture (GetBild) to
// DIR/bild-N.pbm for the N-th line and answers "bild N".
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Empfaenger.h"
#include "Schreibweisen.h"
#include "Testzugang.h"
#include "Zeilenausgabe.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Verschiebbar.h"

namespace {

std::string ordner;

// Waits until everything posted to the window's thread so far, its paints included, has run.
bool gemalt(zeichenpult::intern::Zeichenpult& pult) {
    std::promise<void> fertig;
    std::future<void> ende = fertig.get_future();
    if (!pult.ImFenster([&] {
            QTimer::singleShot(0, [&] {
                QCoreApplication::sendPostedEvents();
                QTimer::singleShot(30, [&] { fertig.set_value(); });
            });
        }))
        return false;
    ende.wait();
    return true;
}

void aufbauen(zeichenpult::intern::Zeichenpult& pult) {
    pult.NeuesRechteck(60, 60, 250, 300);
    pult.NeuerKreis(150, 150, 60);
    ausgeben("bereit");
    std::string zeile;
    for (int n = 1; std::getline(std::cin, zeile); ++n) {
        std::istringstream woerter(zeile);
        std::string befehl, name;
        woerter >> befehl;
        if (befehl == "hinzu" || befehl == "ziehbar") {
            std::int64_t x = 0, y = 0;
            woerter >> name >> x >> y;
            const schreibweisen::Schreibfall* fall = schreibweisen::Finden(name);
            if (fall == nullptr) {
                ausgeben("unbekannt " + name);
                continue;
            }
            auto form = std::make_unique<schreibweisen::Schreiber>(fall->Schreiben, x, y);
            if (befehl == "hinzu")
                pult.Mal->Hinzu(std::move(form));
            else
                pult.NeuesVerschiebbares(zeichenpult::intern::NewVerschiebbar(
                    std::move(form), name, std::make_unique<Ja>()));
        } else if (befehl == "ziehen") {
            float x = 0, y = 0, dx = 0, dy = 0;
            woerter >> x >> y >> dx >> dy;
            zeichenpult::intern::Malflaeche& mal = *pult.Mal;
            pult.ImFenster([&] { mal.Ziehen(schluessel(), x + 0.5f, y + 0.5f); });
            for (int schritt = 1; schritt <= 3; ++schritt) {
                if (!gemalt(pult)) return;
                pult.ImFenster([&] {
                    mal.Ziehen(schluessel(), x + dx * schritt / 3 + 0.5f,
                               y + dy * schritt / 3 + 0.5f);
                });
            }
            pult.ImFenster([&] {
                mal.ZiehenBeendet(schluessel(), true);
                mal.Tippen(schluessel(), x + dx + 0.5f, y + dy + 0.5f);
            });
        }
        if (!gemalt(pult)) return;
        pult.GetBild().SpeichereAlsPbm(ordner + "/bild-" + std::to_string(n) + ".pbm");
        ausgeben("bild " + std::to_string(n));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: schreibprogramm DIR\n";
        return 2;
    }
    ordner = argv[1];
    zeichenpult::intern::NewZeichenpult(aufbauen);
    return 0;
}
