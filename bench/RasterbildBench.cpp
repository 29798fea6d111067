// One full refresh of the raster picture, at the window's size and at 4K, for several zooms:
// the picture fill the view uses, the colour function called per pixel, a plain fill of an image
// of the same size (the floor) and a nearest-neighbour scaling of the 400 x 500 board picture to
// that size (what the view could do instead). Prints the ratios after the runs, from the medians
// of interleaved rounds.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Messlauf.h"
#include "fenster/Rasterbild.h"
#include "flaeche/Malflaeche.h"

using namespace zeichenpult::intern;

namespace {

const Groesse groessen[] = {{408, 549}, {3840, 2160}};
const float zooms[] = {0.5f, 1.0f, 2.5f, 5.0f};

std::string name(const char* art, const Groesse& g, float zoom) {
    return std::string(art) + "/" + g.Name() + "/" + ZoomName(zoom);
}

// A board with a few shapes, as the dialog would leave it.
Malflaeche& brett() {
    static const std::unique_ptr<Malflaeche> mal = [] {
        auto m = NewMalflaeche();
        m->NeuerKreis(100, 100, 50);
        m->NeuesRechteck(20, 300, 250, 150);
        m->NeueLinie(0, 0, 399, 499);
        m->NeueLinie(399, 0, 0, 499);
        return m;
    }();
    return *mal;
}

void produktion(benchmark::State& state, Groesse g, float zoom) {
    Malflaeche& mal = brett();
    mal.Zoom = zoom;
    QImage bild(g.breite, g.hoehe, QImage::Format_RGB32);
    Rasterbild rasterbild;
    for (auto _ : state) {
        rasterbild.Fuellen(mal, bild.bits(), bild.width(), bild.height(), bild.bytesPerLine());
        benchmark::DoNotOptimize(bild.constBits());
        benchmark::ClobberMemory();
    }
}

void farbfunktion(benchmark::State& state, Groesse g, float zoom) {
    Malflaeche& mal = brett();
    mal.Zoom = zoom;
    QImage bild(g.breite, g.hoehe, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < g.hoehe; ++y) {
            auto* zeile = reinterpret_cast<std::uint32_t*>(bild.scanLine(y));
            for (int x = 0; x < g.breite; ++x)
                zeile[x] = Rasterbild::Farbe(mal.zeichnen(x, y, g.breite, g.hoehe));
        }
        benchmark::DoNotOptimize(bild.constBits());
        benchmark::ClobberMemory();
    }
}

void fuellung(benchmark::State& state, Groesse g, float) {
    QImage bild(g.breite, g.hoehe, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Rasterbild::Weiss);
        benchmark::DoNotOptimize(bild.constBits());
        benchmark::ClobberMemory();
    }
}

void skaliert(benchmark::State& state, Groesse g, float) {
    Malflaeche& mal = brett();
    mal.Zoom = 1.0f;
    QImage vorlage(static_cast<int>(Matrix::Breite), static_cast<int>(Matrix::Hoehe),
                   QImage::Format_RGB32);
    Rasterbild rasterbild;
    rasterbild.Fuellen(mal, vorlage.bits(), vorlage.width(), vorlage.height(),
                       vorlage.bytesPerLine());
    for (auto _ : state) {
        QImage bild =
            vorlage.scaled(g.breite, g.hoehe, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(bild.constBits());
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    using Messung = void (*)(benchmark::State&, Groesse, float);
    const std::pair<const char*, Messung> arten[] = {
        {"produktion", produktion},
        {"farbfunktion", farbfunktion},
        {"fuellung", fuellung},
        {"skaliert", skaliert},
    };
    for (const Groesse& g : groessen)
        for (float zoom : zooms)
            for (const auto& [art, messung] : arten)
                benchmark::RegisterBenchmark(name(art, g, zoom).c_str(), messung, g, zoom)
                    ->Unit(benchmark::kMillisecond);

    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 5);
    if (!zeiten) return 1;
    const Bestzeiten& zeit = *zeiten;
    for (const Groesse& g : groessen) {
        for (float zoom : zooms) {
            const std::string text = g.Name() + " " + ZoomName(zoom);
            zeit.Verhaeltnis(text + " production/fill", name("produktion", g, zoom),
                             name("fuellung", g, zoom));
            zeit.Verhaeltnis(text + " production/scaled", name("produktion", g, zoom),
                             name("skaliert", g, zoom));
        }
    }
    return 0;
}
