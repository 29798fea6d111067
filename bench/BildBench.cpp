// One frame on a board of 10,000 small shapes in which one of them moves one cell, as a program
// of one's own does it through the public face over the C interface, and what the board
// window's real view then repaints on Qt's offscreen platform (its backing store is real):
// by Versetzen (`frame/versetzen`), by the shape's own members and Nachziehen
// (`frame/nachziehen`), and, as the baseline, the move followed by a full NeuZeichen
// (`frame/neuzeichen`). Each with the board's own rectangles and with a learner's own squares.
// Prints the medians of interleaved rounds, their ratios to the baseline of the same run, the
// paints and pixels a frame repaints, and the machine's load.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRegion>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Malzaehler.h"
#include "Messlauf.h"
#include "flaeche/Malflaeche.h"
#include "qt/Rasteranzeige.h"
#include "schnittstelle/Bildaussen.h"
#include "schnittstelle/Handgriffe.h"

using namespace zeichenpult::intern;

namespace {

constexpr int anzahl = 10000;

enum class Weg { Versetzen, Nachziehen, NeuZeichen };

void bild(benchmark::State& state, Weg weg, bool brett) {
    auto mal = NewMalflaeche();
    Rasteranzeige anzeige(*mal);
    // The board window's raster, at zoom 1, shown at the screen's corner.
    anzeige.setWindowFlag(Qt::FramelessWindowHint);
    anzeige.setGeometry(0, 0, 408, 521);
    anzeige.show();
    QCoreApplication::processEvents();
    if (QWindow* f = anzeige.windowHandle())
        for (int i = 0; i < 1000 && !f->isExposed(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    aussen::Bildbrett programm(Handgriffe::Von(mal.get()), anzahl, brett);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Malzaehler zaehler;
    anzeige.installEventFilter(&zaehler);
    for (auto _ : state) {
        switch (weg) {
            case Weg::Versetzen:
                programm.Versetzen();
                break;
            case Weg::Nachziehen:
                programm.Nachziehen();
                break;
            case Weg::NeuZeichen:
                programm.NeuZeichen();
                break;
        }
        // The view repaints what it was told, as the window's event loop does next.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    anzeige.removeEventFilter(&zaehler);
    const auto n = static_cast<double>(state.iterations());
    state.counters["paints/frame"] = static_cast<double>(zaehler.Anzahl) / n;
    const QRect r = zaehler.Gemalt.boundingRect();
    state.counters["px/region"] = static_cast<double>(r.width()) * r.height();
}

std::string name(const char* weg, bool brett) {
    return std::string("frame/") + weg + "/" + (brett ? "brett" : "eigen") + "/" +
           std::to_string(anzahl);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication anwendung(qtArgc, argv);
    std::printf("platform %s, %u cores\n", QGuiApplication::platformName().toUtf8().constData(),
                std::thread::hardware_concurrency());
    for (const bool brett : {true, false}) {
        const auto anmelden = [brett](const char* text, Weg weg) {
            benchmark::RegisterBenchmark(name(text, brett).c_str(), bild, weg, brett)
                ->Unit(benchmark::kMicrosecond);
        };
        anmelden("versetzen", Weg::Versetzen);
        anmelden("nachziehen", Weg::Nachziehen);
        anmelden("neuzeichen", Weg::NeuZeichen);
    }
    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 7);
    if (!zeiten) return 1;
    for (const bool brett : {true, false}) {
        const char* art = brett ? "brett" : "eigen";
        for (const char* weg : {"versetzen", "nachziehen", "neuzeichen"})
            std::printf("median %s %d %s: %.3f ms (spread %.0f %%)\n", weg, anzahl, art,
                        zeiten->Median(name(weg, brett)) * 1e3,
                        zeiten->Streuung(name(weg, brett)) * 100);
        for (const char* weg : {"versetzen", "nachziehen"})
            zeiten->Verhaeltnis(std::string(weg) + " " + art + " frame/neuzeichen",
                                name(weg, brett), name("neuzeichen", brett), 3);
    }
    return 0;
}
