// The board through its C interface against the board called directly, in the same run: adding
// n small shapes of the board's own type that a program made (`ratio hinzu <n> c/direkt`), the
// board's drawing operation for them (`ratio neu <n> c/direkt`), and a
// drag step on a board of n small draggable shapes whose receivers are a program's own
// (`ratio drag <n> c/direkt`), for n = 1, 1,000 and 10,000. The C side is what a program of one's
// own does through the public headers; the direct side is the same with the board's inside.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Aussen.h"
#include "Empfaenger.h"
#include "Messlauf.h"
#include "Orte.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"
#include "schnittstelle/Handgriffe.h"

using namespace zeichenpult::intern;

namespace {

const int anzahlen[] = {1, 1000, 10000};

class Stumm : public Raster {
public:
    void Auffrischen() override {}
    void BereicheAuffrischen(std::span<const Zellbereich>) override {}
};

// A surface with a view that drops the refresh requests; replaced when full, outside the time.
// Both sides free it through the C interface, which frees what a program handed over with its
// shapes too, so that neither side runs on memory the other never gets back. The public face
// over it is made with it, as a program holds its board's.
struct Flaeche {
    Stumm stumm;
    std::unique_ptr<Malflaeche> mal;
    zeichenpult::Malflaeche* gesicht = nullptr;
    std::int64_t i = 0;

    void erneuern(benchmark::State& state) {
        if (mal && i < 200000) return;
        state.PauseTiming();
        freigeben();
        mal = NewMalflaeche();
        mal->SetzeRaster(schluessel(), &stumm);
        gesicht = aussen::Ansicht(Handgriffe::Von(mal.get()));
        i = 0;
        state.ResumeTiming();
    }
    void freigeben() {
        if (!mal) return;
        aussen::Freigeben(gesicht);
        mal->SetzeRaster(schluessel(), nullptr);
        zp_flaeche_frei(Handgriffe::Von(mal.release()));
    }
    ~Flaeche() { freigeben(); }
};

void hinzuDirekt(benchmark::State& state, int n) {
    Flaeche f;
    for (auto _ : state) {
        f.erneuern(state);
        for (int k = 0; k < n; ++k, ++f.i) f.mal->Hinzu(NewRechteck(ortX(f.i), ortY(f.i), 2, 2));
    }
}

void hinzuC(benchmark::State& state, int n) {
    Flaeche f;
    for (auto _ : state) {
        f.erneuern(state);
        aussen::Hinzu(*f.gesicht, n, f.i);
        f.i += n;
    }
}

void neuDirekt(benchmark::State& state, int n) {
    Flaeche f;
    for (auto _ : state) {
        f.erneuern(state);
        for (int k = 0; k < n; ++k, ++f.i) f.mal->NeuesRechteck(ortX(f.i), ortY(f.i), 2, 2);
    }
}

void neuC(benchmark::State& state, int n) {
    Flaeche f;
    for (auto _ : state) {
        f.erneuern(state);
        aussen::NeuesRechteck(*f.gesicht, n, f.i);
        f.i += n;
    }
}

// A board of n small draggable shapes, the first one picked up by a drag.
void zug(benchmark::State& state, int n, bool c) {
    Stumm stumm;
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    if (c) {
        aussen::Verschiebbare(Handgriffe::Von(mal.get()), n);
    } else {
        for (int i = 0; i < n; ++i)
            mal->NeuesVerschiebbares(
                NewVerschiebbar(NewRechteck(ortX(i), ortY(i), 2, 2), "e", std::make_unique<Ja>()));
    }
    mal->SetzeRaster(schluessel(), &stumm);
    mal->Ziehen(schluessel(), ortX(0) + 0.5f, ortY(0) + 0.5f);
    bool rechts = true;
    for (auto _ : state) {
        // One cell right, then back.
        const float x = ortX(0) + (rechts ? 1.5f : 0.5f);
        rechts = !rechts;
        mal->Ziehen(schluessel(), x, ortY(0) + 0.5f);
    }
    mal->SetzeRaster(schluessel(), nullptr);
    zp_flaeche_frei(Handgriffe::Von(mal.release()));
}

std::string name(const char* art, int n) { return std::string(art) + "/" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
    for (int n : anzahlen) {
        benchmark::RegisterBenchmark(name("hinzu/direkt", n).c_str(), hinzuDirekt, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("hinzu/c", n).c_str(), hinzuC, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("neu/direkt", n).c_str(), neuDirekt, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("neu/c", n).c_str(), neuC, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("drag/direkt", n).c_str(), zug, n, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("drag/c", n).c_str(), zug, n, true)
            ->Unit(benchmark::kMicrosecond);
    }
    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 7);
    if (!zeiten) return 1;
    for (int n : anzahlen) {
        const std::string t = std::to_string(n);
        zeiten->Verhaeltnis("hinzu " + t + " c/direkt", name("hinzu/c", n),
                            name("hinzu/direkt", n));
        zeiten->Verhaeltnis("neu " + t + " c/direkt", name("neu/c", n), name("neu/direkt", n));
        zeiten->Verhaeltnis("drag " + t + " c/direkt", name("drag/c", n), name("drag/direkt", n));
    }
    return 0;
}
