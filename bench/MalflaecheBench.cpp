// The painting surface without a window: adding n small shapes with Hinzu against drawing them
// into a bare matrix (`ratio hinzu <n> each/plain`), and one drag step on a board of n small
// draggable shapes against a fresh full redraw of them (`ratio drag <n> draggables
// step/fresh`), for n = 1, 1,000 and 10,000. A view that takes the refresh requests and does
// nothing with them stands in for the window.

#include <benchmark/benchmark.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Verschiebbar.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Empfaenger.h"
#include "Messlauf.h"
#include "Raster.h"
#include "Testzugang.h"

using namespace zeichenpult::intern;

namespace {

const int anzahlen[] = {1, 1000, 10000};

class Stumm : public Raster {
public:
    void Auffrischen() override {}
    void BereicheAuffrischen(std::span<const Zellbereich>) override {}
};

// The place of the i-th small shape: spread over the board, a 2 x 2 rectangle each.
std::int64_t ortX(std::int64_t i) { return (i * 37) % 396; }
std::int64_t ortY(std::int64_t i) { return (i * 53 / 7) % 496; }

void hinzuEinzeln(benchmark::State& state, int n) {
    Stumm stumm;
    std::unique_ptr<Malflaeche> mal;
    std::int64_t i = 0;
    for (auto _ : state) {
        // Lists only grow, so a full board is replaced now and then, outside the time taken.
        if (!mal || i >= 200000) {
            state.PauseTiming();
            if (mal) mal->SetzeRaster(schluessel(), nullptr);
            mal = NewMalflaeche();
            mal->SetzeRaster(schluessel(), &stumm);
            i = 0;
            state.ResumeTiming();
        }
        for (int k = 0; k < n; ++k, ++i) mal->Hinzu(NewRechteck(ortX(i), ortY(i), 2, 2));
    }
    if (mal) mal->SetzeRaster(schluessel(), nullptr);
}

void hinzuBlank(benchmark::State& state, int n) {
    Matrix m = NewMatrix();
    std::int64_t i = 0;
    for (auto _ : state) {
        for (int k = 0; k < n; ++k, ++i) NewRechteck(ortX(i), ortY(i), 2, 2)->Zeichnen(m);
        benchmark::DoNotOptimize(m);
        i %= 200000;
    }
}

// A board of n small draggable shapes, the first one picked up by a drag.
struct Zugbrett {
    Stumm stumm;
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();

    explicit Zugbrett(int n) {
        for (int i = 0; i < n; ++i)
            mal->NeuesVerschiebbares(
                NewVerschiebbar(NewRechteck(ortX(i), ortY(i), 2, 2), "e", std::make_unique<Ja>()));
        mal->SetzeRaster(schluessel(), &stumm);
        mal->Ziehen(schluessel(), ortX(0) + 0.5f, ortY(0) + 0.5f);
    }
    ~Zugbrett() { mal->SetzeRaster(schluessel(), nullptr); }
};

void zugschritt(benchmark::State& state, int n) {
    Zugbrett brett(n);
    bool rechts = true;
    for (auto _ : state) {
        // One cell right, then back.
        const float x = ortX(0) + (rechts ? 1.5f : 0.5f);
        rechts = !rechts;
        brett.mal->Ziehen(schluessel(), x, ortY(0) + 0.5f);
    }
}

void frisch(benchmark::State& state, int n) {
    Zugbrett brett(n);
    std::vector<const Geo*> formen;
    for (const Verschiebbar* v : brett.mal->Klickbar()) formen.push_back(v->Objekt.get());
    for (auto _ : state) {
        Matrix neu = NewMatrix();
        for (const Geo* g : formen) g->Zeichnen(neu);
        benchmark::DoNotOptimize(neu);
    }
}

std::string name(const char* art, int n) { return std::string(art) + "/" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
    for (int n : anzahlen) {
        benchmark::RegisterBenchmark(name("hinzu/each", n).c_str(), hinzuEinzeln, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("hinzu/plain", n).c_str(), hinzuBlank, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("drag/step", n).c_str(), zugschritt, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("drag/fresh", n).c_str(), frisch, n)
            ->Unit(benchmark::kMicrosecond);
    }
    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 7);
    if (!zeiten) return 1;
    for (int n : anzahlen)
        zeiten->Verhaeltnis("hinzu " + std::to_string(n) + " each/plain", name("hinzu/each", n),
                            name("hinzu/plain", n));
    for (int n : anzahlen)
        zeiten->Verhaeltnis("drag " + std::to_string(n) + " draggables step/fresh",
                            name("drag/step", n), name("drag/fresh", n));
    return 0;
}
