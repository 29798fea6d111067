#include "Malflaeche.h"

#include <cmath>

#include "Kreis.h"
#include "Linie.h"
#include "Punkt.h"
#include "Rechteck.h"

namespace zeichenpult {

Malflaeche::Malflaeche() : matrix(std::make_unique<Matrix>(NewMatrix())) {}

void Malflaeche::SetzeRaster(Raster* ras) {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    raster = ras;
}

void Malflaeche::SetzeZoomfeld(Zoomfeld* wis) { zoomfeld.store(wis); }

void Malflaeche::Hinzu(std::unique_ptr<Geo> o) {
    if (!o) return;
    {
        std::lock_guard<std::mutex> sperre(mutex);
        o->Zeichnen(*matrix);
        objekte.push_back(std::move(o));
    }
    Repaint();
}

void Malflaeche::NeuerPunkt(std::int64_t x, std::int64_t y) { Hinzu(NewPunkt(x, y)); }

void Malflaeche::NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) {
    Hinzu(NewKreis(x, y, r));
}

void Malflaeche::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    Hinzu(NewLinieBis(x, y, x2, y2));
}

void Malflaeche::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Hinzu(NewRechteck(x, y, b, h));
}

void Malflaeche::alleZeichnenGesperrt(Matrix& m) const {
    for (const auto& o : objekte) o->Zeichnen(m);
    for (const Verschiebbar* v : klickbar) {
        if (v && v->Objekt) v->Objekt->Zeichnen(m);
    }
}

void Malflaeche::AlleZeichnen() {
    std::lock_guard<std::mutex> sperre(mutex);
    alleZeichnenGesperrt(*matrix);
}

void Malflaeche::NeuZeichen() {
    {
        std::lock_guard<std::mutex> sperre(mutex);
        auto neu = std::make_unique<Matrix>(NewMatrix());
        alleZeichnenGesperrt(*neu);
        matrix = std::move(neu);
    }
    Repaint();
}

void Malflaeche::Repaint() {
    std::lock_guard<std::mutex> sperre(rasterMutex);
    if (raster) raster->Auffrischen();
}

std::uint16_t Malflaeche::zeichnen(int xx, int yy, int, int) const {
    const float zoom = Zoom.load();
    // Truncation of a float far outside the 64-bit range would be undefined; such cells are off
    // the matrix and off the frame anyway.
    const auto zelle = [](float v) -> std::int64_t {
        if (!(std::fabs(v) < 9.0e18f)) return -1;
        return static_cast<std::int64_t>(v);
    };
    const std::int64_t x = zelle(static_cast<float>(xx) / zoom);
    const std::int64_t y = zelle(static_cast<float>(yy) / zoom);
    {
        std::lock_guard<std::mutex> sperre(mutex);
        if (matrix->IstGesetzt(x, y)) return Schwarz;
    }
    if (y == Matrix::Hoehe - 1 || y == 0 || x == Matrix::Breite - 1 || x == 0) return Schwarz;
    return Weiss;
}

Matrix Malflaeche::GetMatrix() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return *matrix;
}

std::vector<const Geo*> Malflaeche::Objekte() const {
    std::lock_guard<std::mutex> sperre(mutex);
    std::vector<const Geo*> liste;
    liste.reserve(objekte.size());
    for (const auto& o : objekte) liste.push_back(o.get());
    return liste;
}

std::vector<Verschiebbar*> Malflaeche::Klickbar() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return klickbar;
}

std::vector<TastaturInterface*> Malflaeche::Tasteninteressiert() const {
    std::lock_guard<std::mutex> sperre(mutex);
    return tasteninteressiert;
}

std::uint16_t zeichnen(const Malflaeche* mal, int xx, int yy, int w, int h) {
    if (!mal) return Malflaeche::Schwarz;
    return mal->zeichnen(xx, yy, w, h);
}

std::unique_ptr<Malflaeche> NewMalflaeche() { return std::make_unique<Malflaeche>(); }

}  // namespace zeichenpult
