// The real widget's paint on Qt's offscreen platform, which has a real backing store: a full
// repaint of the raster widget against a widget that fills its backing store with one colour,
// at the window's size and at 4K, for several zooms, on a sparse board and on a checkerboard;
// and a drag step of a 40 x 40 rectangle at zoom 5 on 4K, with 1 and with 100,000 shapes
// drawn, against a full repaint. Prints the ratios after the runs, from the medians of
// interleaved rounds.

#include <benchmark/benchmark.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Verschiebbar.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Empfaenger.h"
#include "Messlauf.h"
#include "Rasteranzeige.h"
#include "Testzugang.h"

using namespace zeichenpult::intern;

namespace {

const Groesse groessen[] = {{408, 549}, {3840, 2160}};
// 10 fills the 4K screen with the board's 500 rows.
const float zooms[] = {0.5f, 1.0f, 2.5f, 5.0f, 10.0f};
const char* const inhalte[] = {"sparse", "dense"};

// Every second cell set, the worst case for runs of one colour.
class Schachbrett : public Geo {
public:
    std::int64_t GetX() const override { return 0; }
    std::int64_t GetY() const override { return 0; }
    bool IstEnthalten(std::int64_t, std::int64_t) const override { return false; }
    void SetX(std::int64_t) override {}
    void SetY(std::int64_t) override {}
    void Verschieben(std::int64_t, std::int64_t) override {}
    void Zeichnen(Matrix& m) const override {
        for (std::int64_t x = 0; x < Matrix::Breite; ++x)
            for (std::int64_t y = x % 2; y < Matrix::Hoehe; y += 2) m.setzePunkt(x, y);
    }
};

void fuelleBrett(Malflaeche& mal, const std::string& inhalt) {
    if (inhalt == "dense") {
        mal.Hinzu(std::make_unique<Schachbrett>());
        return;
    }
    mal.NeuerKreis(100, 100, 50);
    mal.NeuesRechteck(20, 300, 250, 150);
    mal.NeueLinie(0, 0, 399, 499);
    mal.NeueLinie(399, 0, 0, 499);
}

// The floor: a widget that fills its backing store with one colour.
class Fuellwidget : public QWidget {
public:
    Fuellwidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.fillRect(rect(), Qt::white);
    }
};

// Counts the paints of a widget, so a step that paints nothing shows up.
class Malzaehler : public QObject {
public:
    std::int64_t Anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Anzahl;
        return false;
    }
};

void zeigen(QWidget& w, const Groesse& g) {
    w.setAttribute(Qt::WA_DontShowOnScreen, false);
    w.resize(g.breite, g.hoehe);
    w.show();
    QCoreApplication::processEvents();
}

void malen(benchmark::State& state, Groesse g, float zoom, std::string inhalt) {
    auto mal = NewMalflaeche();
    fuelleBrett(*mal, inhalt);
    mal->Zoom = zoom;
    Rasteranzeige anzeige(*mal);
    zeigen(anzeige, g);
    for (auto _ : state) anzeige.repaint();
    state.counters["px"] = anzeige.width() * anzeige.height();
}

void fuellen(benchmark::State& state, Groesse g) {
    Fuellwidget w;
    zeigen(w, g);
    for (auto _ : state) w.repaint();
}

// A board with `formen` shapes drawn and a draggable 40 x 40 rectangle, picked up, at zoom 5
// on 4K.
struct Zugbrett {
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    std::unique_ptr<Rasteranzeige> anzeige;
    static constexpr float zoom = 5.0f;

    explicit Zugbrett(int formen) {
        for (int i = 0; i < formen; ++i) {
            switch (i % 3) {
                case 0:
                    mal->NeuerPunkt(i % 400, (i / 400) % 500);
                    break;
                case 1:
                    mal->NeueLinie(i % 400, (i * 7) % 500, (i * 13) % 400, (i * 7) % 500 + 5);
                    break;
                default:
                    mal->NeuerKreis(i % 380, (i * 3) % 480, i % 9);
                    break;
            }
        }
        mal->NeuesVerschiebbares(
            NewVerschiebbar(NewRechteck(100, 100, 40, 40), "Kasten", std::make_unique<Ja>()));
        mal->Zoom = zoom;
        anzeige = std::make_unique<Rasteranzeige>(*mal);
        zeigen(*anzeige, {3840, 2160});
        mal->Ziehen(schluessel(), 120.5f * zoom, 120.5f * zoom);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

void zugschritt(benchmark::State& state, int formen) {
    Zugbrett brett(formen);
    Malzaehler zaehler;
    brett.anzeige->installEventFilter(&zaehler);
    bool rechts = true;
    for (auto _ : state) {
        // One cell right, then back: each step moves the rectangle and paints its two places.
        const float x = rechts ? 121.5f : 120.5f;
        rechts = !rechts;
        brett.mal->Ziehen(schluessel(), x * Zugbrett::zoom, 120.5f * Zugbrett::zoom);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["paints/step"] =
        static_cast<double>(zaehler.Anzahl) / static_cast<double>(state.iterations());
}

void zugVoll(benchmark::State& state, int formen) {
    Zugbrett brett(formen);
    for (auto _ : state) brett.anzeige->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    // A real backing store without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication anwendung(qtArgc, argv);

    const auto malName = [](const Groesse& g, float zoom, const std::string& inhalt) {
        return "paint/" + g.Name() + "/" + ZoomName(zoom) + "/" + inhalt;
    };
    const auto fuellName = [](const Groesse& g) { return "fill/" + g.Name(); };
    const int formenZahlen[] = {1, 100000};
    for (const Groesse& g : groessen) {
        benchmark::RegisterBenchmark(fuellName(g).c_str(), fuellen, g)
            ->Unit(benchmark::kMillisecond);
        for (float zoom : zooms)
            for (const char* inhalt : inhalte)
                benchmark::RegisterBenchmark(malName(g, zoom, inhalt).c_str(), malen, g, zoom,
                                             std::string(inhalt))
                    ->Unit(benchmark::kMillisecond);
    }
    for (int formen : formenZahlen) {
        benchmark::RegisterBenchmark(("drag/step/" + std::to_string(formen)).c_str(), zugschritt,
                                     formen)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("drag/full/" + std::to_string(formen)).c_str(), zugVoll,
                                     formen)
            ->Unit(benchmark::kMillisecond);
    }

    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 5);
    if (!zeiten) return 1;
    const Bestzeiten& zeit = *zeiten;
    for (const Groesse& g : groessen)
        for (float zoom : zooms)
            for (const char* inhalt : inhalte)
                zeit.Verhaeltnis(g.Name() + " " + ZoomName(zoom) + " " + inhalt + " paint/fill",
                                 malName(g, zoom, inhalt), fuellName(g));
    for (int formen : formenZahlen)
        zeit.Verhaeltnis("drag " + std::to_string(formen) + " step/full",
                         "drag/step/" + std::to_string(formen),
                         "drag/full/" + std::to_string(formen), 3);
    return 0;
}
