// The painting surface without a window: adding n small shapes with Hinzu against drawing them
// into a bare matrix (`ratio hinzu <n> each/plain`), and one drag step on a board of n small
// draggable shapes against a fresh full redraw of them (`ratio drag <n> draggables
// step/fresh`), for n = 1, 1,000 and 10,000; each with the board's Rechteck and with a 2 x 2
// shape of a class of this file that writes its pixels by index, as a learner's (`eigen`), for
// which Hinzu is measured at 1,000 and 100,000. A view that takes the refresh requests and does
// nothing with them stands in for the window, except that in a drag step it lets the surface
// compare its matrix when asked to (Nachsehen), as the window does before every refresh; the
// comparison alone is `ratio compare/fresh`, against a fresh redraw of one shape.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Empfaenger.h"
#include "Messlauf.h"
#include "Testzugang.h"
#include "flaeche/Brettzugang.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "modell/Matrix.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

using namespace zeichenpult::intern;

namespace {

const int anzahlen[] = {1, 1000, 10000};
const int eigeneAnzahlen[] = {1000, 100000};

class Stumm : public Raster {
public:
    void Auffrischen() override {}
    void BereicheAuffrischen(std::span<const Zellbereich>) override {}
    void Nachsehen() override {}
};

// Compares when asked, as the window's view does before it refreshes.
class Vergleichend : public Stumm {
public:
    explicit Vergleichend(const Malflaeche*& m) : mal(m) {}
    void Nachsehen() override { benchmark::DoNotOptimize(Brettzugang::Abgleichen(*mal)); }

private:
    const Malflaeche*& mal;
};

// A learner's shape: a 2 x 2 square from its anchor, written by index.
class Kaestchen : public Geo {
public:
    Kaestchen(std::int64_t x, std::int64_t y) : X(x), Y(y) {}
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X += x;
        Y += y;
    }
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return x >= X && x <= X + 1 && y >= Y && y <= Y + 1;
    }
    void Zeichnen(Matrix& m) const override {
        if (X < 0 || Y < 0 || X + 1 >= Matrix::Breite || Y + 1 >= Matrix::Hoehe) return;
        const auto x = static_cast<std::size_t>(X), y = static_cast<std::size_t>(Y);
        m.Punkte[x][y] = true;
        m.Punkte[x + 1][y] = true;
        m.Punkte[x][y + 1] = true;
        m.Punkte[x + 1][y + 1] = true;
    }

private:
    std::int64_t X, Y;
};

enum class Art { Rechteck, Eigen };

// Not inlined, so that a shape made here is drawn through Geo, as the board draws it.
[[gnu::noinline]] std::unique_ptr<Geo> form(Art art, std::int64_t x, std::int64_t y) {
    if (art == Art::Eigen) return std::make_unique<Kaestchen>(x, y);
    return NewRechteck(x, y, 2, 2);
}

// The place of the i-th small shape: spread over the board, a 2 x 2 rectangle each.
std::int64_t ortX(std::int64_t i) { return (i * 37) % 396; }
std::int64_t ortY(std::int64_t i) { return (i * 53 / 7) % 496; }

void hinzuEinzeln(benchmark::State& state, int n, Art art) {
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
        // Each shape made as hinzuBlank makes it, so the two differ by Hinzu alone.
        if (art == Art::Eigen)
            for (int k = 0; k < n; ++k, ++i) mal->Hinzu(form(art, ortX(i), ortY(i)));
        else
            for (int k = 0; k < n; ++k, ++i) mal->Hinzu(NewRechteck(ortX(i), ortY(i), 2, 2));
    }
    if (mal) mal->SetzeRaster(schluessel(), nullptr);
}

void hinzuBlank(benchmark::State& state, int n, Art art) {
    Matrix m = NewMatrix();
    std::int64_t i = 0;
    for (auto _ : state) {
        // The board's rectangle as its maker returns it; the learner's shape through Geo, as
        // the board draws it (made where it is known, the call would be inlined).
        if (art == Art::Eigen)
            for (int k = 0; k < n; ++k, ++i) form(art, ortX(i), ortY(i))->Zeichnen(m);
        else
            for (int k = 0; k < n; ++k, ++i) NewRechteck(ortX(i), ortY(i), 2, 2)->Zeichnen(m);
        benchmark::DoNotOptimize(m);
        i %= 200000;
    }
}

// A board of n small draggable shapes, the first one picked up by a drag.
struct Zugbrett {
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    const Malflaeche* gezeigt = mal.get();
    Vergleichend ansicht{gezeigt};

    Zugbrett(int n, Art art) {
        for (int i = 0; i < n; ++i)
            mal->NeuesVerschiebbares(
                NewVerschiebbar(form(art, ortX(i), ortY(i)), "e", std::make_unique<Ja>()));
        mal->SetzeRaster(schluessel(), &ansicht);
        mal->Ziehen(schluessel(), ortX(0) + 0.5f, ortY(0) + 0.5f);
    }
    ~Zugbrett() { mal->SetzeRaster(schluessel(), nullptr); }
};

void zugschritt(benchmark::State& state, int n, Art art) {
    Zugbrett brett(n, art);
    bool rechts = true;
    for (auto _ : state) {
        // One cell right, then back.
        const float x = ortX(0) + (rechts ? 1.5f : 0.5f);
        rechts = !rechts;
        brett.mal->Ziehen(schluessel(), x, ortY(0) + 0.5f);
    }
}

void frisch(benchmark::State& state, int n, Art art) {
    Zugbrett brett(n, art);
    std::vector<const Geo*> formen;
    for (const Verschiebbar* v : brett.mal->Klickbar()) formen.push_back(v->Objekt.get());
    for (auto _ : state) {
        Matrix neu = NewMatrix();
        for (const Geo* g : formen) g->Zeichnen(neu);
        benchmark::DoNotOptimize(neu);
    }
}

// The comparison alone, after a change of unknown place that changes nothing.
void vergleich(benchmark::State& state) {
    Zugbrett brett(1, Art::Eigen);
    for (auto _ : state) {
        brett.mal->AlleZeichnen();
        benchmark::DoNotOptimize(Brettzugang::Abgleichen(*brett.mal));
    }
}

std::string name(const char* art, int n) { return std::string(art) + "/" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
    const auto registrieren = [](const std::string& n, auto f, auto... argumente) {
        benchmark::RegisterBenchmark(n.c_str(), f, argumente...)->Unit(benchmark::kMicrosecond);
    };
    for (int n : anzahlen) {
        registrieren(name("hinzu/each", n), hinzuEinzeln, n, Art::Rechteck);
        registrieren(name("hinzu/plain", n), hinzuBlank, n, Art::Rechteck);
        registrieren(name("drag/step", n), zugschritt, n, Art::Rechteck);
        registrieren(name("drag/fresh", n), frisch, n, Art::Rechteck);
        registrieren(name("drag/eigen/step", n), zugschritt, n, Art::Eigen);
        registrieren(name("drag/eigen/fresh", n), frisch, n, Art::Eigen);
    }
    for (int n : eigeneAnzahlen) {
        registrieren(name("hinzu/eigen/each", n), hinzuEinzeln, n, Art::Eigen);
        registrieren(name("hinzu/eigen/plain", n), hinzuBlank, n, Art::Eigen);
    }
    registrieren("compare", vergleich);
    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 7);
    if (!zeiten) return 1;
    for (int n : anzahlen)
        zeiten->Verhaeltnis("hinzu " + std::to_string(n) + " each/plain", name("hinzu/each", n),
                            name("hinzu/plain", n));
    for (int n : eigeneAnzahlen)
        zeiten->Verhaeltnis("hinzu eigen " + std::to_string(n) + " each/plain",
                            name("hinzu/eigen/each", n), name("hinzu/eigen/plain", n));
    for (int n : anzahlen)
        zeiten->Verhaeltnis("drag " + std::to_string(n) + " draggables step/fresh",
                            name("drag/step", n), name("drag/fresh", n));
    for (int n : anzahlen)
        zeiten->Verhaeltnis("drag eigen " + std::to_string(n) + " draggables step/fresh",
                            name("drag/eigen/step", n), name("drag/eigen/fresh", n));
    zeiten->Verhaeltnis("compare/fresh", "compare", name("drag/eigen/fresh", 1));
    return 0;
}
