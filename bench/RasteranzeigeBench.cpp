// The real widget's paint: a full repaint of the raster widget against a widget that fills its
// backing store with one colour and against one that draws a prepared picture, at the board
// window's raster size and at the screen's size, for zooms from 0.5 to 29.9, on a sparse board
// and on a checkerboard; a drag step of a 40 x 40 rectangle against the fill widget's repaint of
// the same area; and a drag step at zoom 5 with 1 and with 100,000 shapes drawn against a full
// repaint. Prints the ratios after the runs, from the medians of interleaved rounds, of the time
// that passed and of the process's CPU time. Runs on Qt's offscreen platform, which has a real
// backing store, unless QT_QPA_PLATFORM names another: bench/bildschirme.sh runs it on X
// screens 24, 16 and 30 bits deep and on Wayland.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Empfaenger.h"
#include "Malzaehler.h"
#include "Messlauf.h"
#include "Testzugang.h"
#include "flaeche/Malflaeche.h"
#include "modell/Geo.h"
#include "modell/MausInterface.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"
#include "qt/Rasteranzeige.h"

using namespace zeichenpult::intern;

namespace {

// The board window's raster, above its toolbar.
const Groesse klein{408, 521};
// 10 fills a 4K screen with the board's 500 rows.
const float zooms[] = {0.5f, 1.0f, 2.5f, 5.0f, 10.0f, 29.9f};
const char* const inhalte[] = {"sparse", "dense"};

// The screen's size, or 4K on the offscreen platform, whose screen does not bound a window.
Groesse gross() {
    if (QGuiApplication::platformName() == "offscreen") return {3840, 2160};
    const QSize g = QGuiApplication::primaryScreen()->size();
    return {g.width(), g.height()};
}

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

// A widget that draws a picture prepared beforehand, in the backing store's own format, so
// that a paint is a copy.
class Bildwidget : public QWidget {
public:
    Bildwidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        if (bild.size() != size()) {
            QImage::Format format = QImage::Format_RGB32;
            if (QPaintDevice* d = maler.paintEngine()->paintDevice();
                d && d->devType() == QInternal::Image)
                format = static_cast<QImage*>(d)->format();
            bild = QImage(size(), QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter vorlage(&bild);
            vorlage.setPen(Qt::black);
            vorlage.drawEllipse(100, 100, 100, 100);
            vorlage.end();
            bild.convertTo(format);
        }
        // A copy, as an opaque picture needs, also where the store's format has an alpha.
        maler.setCompositionMode(QPainter::CompositionMode_Source);
        maler.drawImage(0, 0, bild);
    }

private:
    QImage bild;
};

void zeigen(QWidget& w, const Groesse& g) {
    w.setAttribute(Qt::WA_DontShowOnScreen, false);
    // At the screen's corner with no frame, so a screen-sized widget lies on the screen.
    w.setWindowFlag(Qt::FramelessWindowHint);
    w.setGeometry(0, 0, g.breite, g.hoehe);
    w.show();
    QCoreApplication::processEvents();
    if (QWindow* f = w.windowHandle()) {
        // A real server maps the window in its own time; a window not yet shown paints nothing.
        for (int i = 0; i < 1000 && !f->isExposed(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!f->isExposed()) std::fprintf(stderr, "the window was not shown\n");
    }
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

template <class Widget>
void grundlinie(benchmark::State& state, Groesse g) {
    Widget w;
    zeigen(w, g);
    for (auto _ : state) w.repaint();
}

// A board with `formen` shapes drawn and a draggable 40 x 40 rectangle, picked up, on a
// screen-sized view.
struct Zugbrett {
    std::unique_ptr<Malflaeche> mal = NewMalflaeche();
    std::unique_ptr<Rasteranzeige> anzeige;
    float zoom;
    bool rechts = true;

    Zugbrett(int formen, float z) : zoom(z) {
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
        zeigen(*anzeige, gross());
        mal->Ziehen(schluessel(), 120.5f * zoom, 120.5f * zoom);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // One cell right, then back: each step moves the rectangle and paints its two places.
    void Schritt() {
        const float x = rechts ? 121.5f : 120.5f;
        rechts = !rechts;
        mal->Ziehen(schluessel(), x * zoom, 120.5f * zoom);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

void zugschritt(benchmark::State& state, int formen, float zoom) {
    Zugbrett brett(formen, zoom);
    Malzaehler zaehler;
    brett.anzeige->installEventFilter(&zaehler);
    for (auto _ : state) brett.Schritt();
    state.counters["paints/step"] =
        static_cast<double>(zaehler.Anzahl) / static_cast<double>(state.iterations());
    state.counters["px/step"] = static_cast<double>(zaehler.Gemalt.boundingRect().width()) *
                                zaehler.Gemalt.boundingRect().height();
}

void zugVoll(benchmark::State& state, int formen, float zoom) {
    Zugbrett brett(formen, zoom);
    for (auto _ : state) brett.anzeige->repaint();
}

// The fill widget's repaint of the area a drag step of the view paints, asked for and painted
// the same way.
void zugFlaeche(benchmark::State& state, float zoom) {
    QRegion flaeche;
    {
        Zugbrett brett(1, zoom);
        Malzaehler zaehler;
        brett.anzeige->installEventFilter(&zaehler);
        brett.Schritt();
        flaeche = zaehler.Gemalt;
    }
    Fuellwidget w;
    zeigen(w, gross());
    Malzaehler zaehler;
    w.installEventFilter(&zaehler);
    for (auto _ : state) {
        w.update(flaeche);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["paints/step"] =
        static_cast<double>(zaehler.Anzahl) / static_cast<double>(state.iterations());
    state.counters["px/step"] =
        static_cast<double>(flaeche.boundingRect().width()) * flaeche.boundingRect().height();
}

}  // namespace

int main(int argc, char** argv) {
    // A real backing store without a display, unless a platform is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication anwendung(qtArgc, argv);
    const QScreen* schirm = QGuiApplication::primaryScreen();
    std::printf("platform %s, screen %dx%d, %d bits deep\n",
                QGuiApplication::platformName().toUtf8().constData(), schirm->size().width(),
                schirm->size().height(), schirm->depth());

    const Groesse groessen[] = {klein, gross()};
    const auto malName = [](const Groesse& g, float zoom, const std::string& inhalt) {
        return "paint/" + g.Name() + "/" + ZoomName(zoom) + "/" + inhalt;
    };
    const auto fuellName = [](const Groesse& g) { return "fill/" + g.Name(); };
    const auto bildName = [](const Groesse& g) { return "image/" + g.Name(); };
    const auto anmelden = [](const std::string& name, auto&&... argumente) {
        benchmark::RegisterBenchmark(name.c_str(), argumente...)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    };
    for (const Groesse& g : groessen) {
        anmelden(fuellName(g), grundlinie<Fuellwidget>, g);
        anmelden(bildName(g), grundlinie<Bildwidget>, g);
        for (float zoom : zooms)
            for (const char* inhalt : inhalte)
                anmelden(malName(g, zoom, inhalt), malen, g, zoom, std::string(inhalt));
    }
    // The drag step at zoom 1 and 5 against the same area filled; at zoom 5 also against a
    // full repaint, with 1 and with 100,000 shapes drawn.
    const float zugZooms[] = {1.0f, 5.0f};
    for (float zoom : zugZooms) {
        anmelden("drag/step/1/" + ZoomName(zoom), zugschritt, 1, zoom);
        anmelden("drag/area/" + ZoomName(zoom), zugFlaeche, zoom);
    }
    const int formenZahlen[] = {1, 100000};
    for (int formen : formenZahlen) {
        if (formen != 1)
            anmelden("drag/step/" + std::to_string(formen) + "/5", zugschritt, formen, 5.0f);
        anmelden("drag/full/" + std::to_string(formen) + "/5", zugVoll, formen, 5.0f);
    }

    const std::optional<Bestzeiten> zeiten = Messen(argc, argv, 5);
    if (!zeiten) return 1;
    const Bestzeiten& zeit = *zeiten;
    // Each ratio of the time that passed, then of the process's CPU time.
    const auto verhaeltnis = [&zeit](const std::string& text, const std::string& zaehler,
                                     const std::string& nenner, int stellen = 2) {
        zeit.Verhaeltnis(text, zaehler, nenner, stellen);
        zeit.Verhaeltnis(text + " cpu", zaehler + Bestzeiten::Cpu, nenner + Bestzeiten::Cpu,
                         stellen);
    };
    for (const Groesse& g : groessen)
        for (float zoom : zooms)
            for (const char* inhalt : inhalte) {
                const std::string text = g.Name() + " " + ZoomName(zoom) + " " + inhalt;
                verhaeltnis(text + " paint/fill", malName(g, zoom, inhalt), fuellName(g));
                if (g.breite == klein.breite && g.hoehe == klein.hoehe)
                    verhaeltnis(text + " paint/image", malName(g, zoom, inhalt), bildName(g));
            }
    for (float zoom : zugZooms)
        verhaeltnis("drag " + ZoomName(zoom) + " step/area", "drag/step/1/" + ZoomName(zoom),
                    "drag/area/" + ZoomName(zoom));
    for (int formen : formenZahlen)
        verhaeltnis("drag " + std::to_string(formen) + " step/full",
                    "drag/step/" + std::to_string(formen) + "/5",
                    "drag/full/" + std::to_string(formen) + "/5", 3);
    return 0;
}
