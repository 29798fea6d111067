#pragma once

// Helpers for the tests and benchmarks of the painting surface: a view that repaints only what it
// is told, the full redraw by its definition, and shapes of the kind a learner writes: ones that
// clear pixels and one that reads them.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Empfaenger.h"
#include "flaeche/Brettzugang.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"
#include "modell/Geo.h"
#include "modell/Kreis.h"
#include "modell/Matrix.h"
#include "modell/Rechteck.h"
#include "modell/Verschiebbar.h"

namespace flaeche {

using zeichenpult::intern::Matrix;

// Keeps its own copy of the picture and updates it only in the areas it is told of, as a view
// that repaints only those would; a full refresh copies everything.
class Bildschirm : public zeichenpult::intern::Raster {
public:
    explicit Bildschirm(const zeichenpult::intern::Malflaeche& m) : mal(m) {}
    Matrix Gezeigt;
    std::vector<std::vector<zeichenpult::intern::Zellbereich>> Auftraege;
    int Ganz = 0;

    void Auffrischen() override {
        ++Ganz;
        Gezeigt = mal.GetMatrix();
    }
    // Asks the surface which cells changed where it could not tell, as the window's view does
    // before its refresh, and refreshes those.
    // Verzoegert: only notes the request, as a view whose thread is busy; Ausfuehren then does
    // what the request asks.
    void Nachsehen() override {
        ++Nachgesehen;
        if (Verzoegert)
            Offen = true;
        else
            Ausfuehren();
    }
    void Ausfuehren() {
        Offen = false;
        const std::vector<zeichenpult::intern::Zellbereich> b =
            zeichenpult::intern::Brettzugang::Abgleichen(mal);
        uebernehmen(b);
    }
    int Nachgesehen = 0;
    bool Verzoegert = false;
    bool Offen = false;

    void BereicheAuffrischen(std::span<const zeichenpult::intern::Zellbereich> bereiche) override {
        Auftraege.emplace_back(bereiche.begin(), bereiche.end());
        uebernehmen(bereiche);
    }

private:
    void uebernehmen(std::span<const zeichenpult::intern::Zellbereich> bereiche) {
        const Matrix jetzt = mal.GetMatrix();
        for (const zeichenpult::intern::Zellbereich& b : bereiche) {
            for (std::int64_t x = b.Links; x <= b.Rechts; ++x)
                for (std::int64_t y = b.Oben; y <= b.Unten; ++y)
                    Gezeigt.Punkte[x][y] = jetzt.Punkte[x][y];
        }
    }

    const zeichenpult::intern::Malflaeche& mal;
};

// What the matrix of a full redraw is: every shape of Objekte, then every draggable shape,
// drawn afresh into a new matrix.
inline Matrix vollesNeuZeichnen(const zeichenpult::intern::Malflaeche& m) {
    Matrix neu = zeichenpult::intern::NewMatrix();
    for (const zeichenpult::intern::Geo* g : m.Objekte()) g->Zeichnen(neu);
    for (const zeichenpult::intern::Verschiebbar* v : m.Klickbar())
        if (v->Objekt) v->Objekt->Zeichnen(neu);
    return neu;
}

// What is wrong with the picture, for a test to report: empty when the view shows the matrix and
// the matrix is the full redraw.
inline std::string Abweichung(const zeichenpult::intern::Malflaeche& m, const Bildschirm& schirm) {
    const Matrix jetzt = m.GetMatrix();
    if (!(schirm.Gezeigt == jetzt)) return "the view is stale";
    if (!(jetzt == vollesNeuZeichnen(m))) return "not the full redraw";
    return {};
}

// A shape anchored at (X, Y) with an extent, moved like the board's shapes.
class Lernerform : public zeichenpult::intern::Geo {
public:
    Lernerform(std::int64_t x, std::int64_t y, std::int64_t breite) : X(x), Y(y), Breite(breite) {}
    std::int64_t X, Y, Breite;

    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t x, std::int64_t y) override {
        X += x;
        Y += y;
    }
};

// An eraser: clears the square of Breite x Breite cells from its anchor, writing the flags
// directly, then sets its anchor.
class Radierer : public Lernerform {
public:
    using Lernerform::Lernerform;
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return x >= X && x < X + Breite && y >= Y && y < Y + Breite;
    }
    void Zeichnen(Matrix& m) const override {
        for (std::int64_t x = X; x < X + Breite; ++x)
            for (std::int64_t y = Y; y < Y + Breite; ++y)
                if (x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe)
                    m.Punkte[x][y] = false;
        m.setzePunkt(X, Y);
    }
};

// A shadow: below every set pixel of row Y, from X on for Breite cells, sets the pixel of the
// next row, reading the flags directly.
class Schatten : public Lernerform {
public:
    using Lernerform::Lernerform;
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override {
        return y == Y && x >= X && x < X + Breite;
    }
    void Zeichnen(Matrix& m) const override {
        if (Y < 0 || Y >= Matrix::Hoehe) return;
        for (std::int64_t x = X; x < X + Breite; ++x)
            if (x >= 0 && x < Matrix::Breite && m.Punkte[x][Y]) m.setzePunkt(x, Y + 1);
    }
};

// A rectangle of a learner's own: the outline, with the inside cleared.
class Loch : public zeichenpult::intern::Rechteck {
public:
    using Rechteck::Rechteck;
    void Zeichnen(Matrix& m) const override {
        Rechteck::Zeichnen(m);
        for (std::int64_t x = Anker.X + 1; x < Anker.X + Breite; ++x)
            for (std::int64_t y = Anker.Y + 1; y < Anker.Y + Hoehe; ++y)
                if (x >= 0 && x < Matrix::Breite && y >= 0 && y < Matrix::Hoehe)
                    m.Punkte[x][y] = false;
    }
};

// A point that hits the shape, where a drag of it can start: a circle's centre, else the anchor.
inline std::pair<std::int64_t, std::int64_t> griff(const zeichenpult::intern::Geo& g) {
    if (const auto* k = dynamic_cast<const zeichenpult::intern::Kreis*>(&g))
        return {g.GetX() + k->Radius, g.GetY() + k->Radius};
    return {g.GetX(), g.GetY()};
}

}  // namespace flaeche
