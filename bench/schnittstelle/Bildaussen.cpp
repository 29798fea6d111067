/*
 * Builds a board of small shapes through the public face and moves the first one between two
 * neighbouring cells, one move per call. The three frame methods share that move and differ in how
 * the board is told of it. Innen holds the face and the moving shape, which keeps the public
 * headers out of this class's own header.
 */
#include "Bildaussen.h"

#include <zeichenpult/Geo.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/Rechteck.h>

#include <memory>

#include "Orte.h"

namespace {

// A learner's shape: a 2 x 2 square from its anchor, written by index.
class Kaestchen : public zeichenpult::Geo {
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
    void Zeichnen(zeichenpult::Matrix& m) const override {
        // A square partly off the board is skipped whole. The test must precede the casts, since a
        // negative coordinate would become a huge index.
        if (X < 0 || Y < 0 || X + 1 >= zeichenpult::Matrix::Breite ||
            Y + 1 >= zeichenpult::Matrix::Hoehe)
            return;
        const auto x = static_cast<std::size_t>(X), y = static_cast<std::size_t>(Y);
        m.Punkte[x][y] = true;
        m.Punkte[x + 1][y] = true;
        m.Punkte[x][y + 1] = true;
        m.Punkte[x + 1][y + 1] = true;
    }

private:
    std::int64_t X, Y;
};

}  // namespace

namespace aussen {

struct Bildbrett::Innen {
    std::unique_ptr<zeichenpult::Malflaeche> mal;
    zeichenpult::Geo* erste = nullptr;
    bool rechts = true;

    // The next place of the first shape: one cell right, then back.
    std::int64_t naechstesX() {
        // ortX(0) is 0, so successive calls give 1, 0, 1, and each frame really changes the
        // position.
        const std::int64_t x = ortX(0) + (rechts ? 1 : 0);
        rechts = !rechts;
        return x;
    }
};

Bildbrett::Bildbrett(zp_flaeche* fl, int n, bool brett) : innen(std::make_unique<Innen>()) {
    innen->mal.reset(zeichenpult::detail::Zugang::flaeche(fl));
    for (int i = 0; i < n; ++i) {
        zeichenpult::Geo& g =
            brett ? static_cast<zeichenpult::Geo&>(
                        innen->mal->Hinzu(zeichenpult::NewRechteck(ortX(i), ortY(i), 1, 1)))
                  : innen->mal->Hinzu(std::make_unique<Kaestchen>(ortX(i), ortY(i)));
        // A plain reference to a shape handed to the board. With n = 0 it stays null, so the frame
        // methods need n of at least 1.
        if (i == 0) innen->erste = &g;
    }
}

// Defined here because unique_ptr needs the complete Innen to delete it.
Bildbrett::~Bildbrett() = default;

void Bildbrett::Versetzen() { innen->mal->Versetzen(*innen->erste, innen->naechstesX(), ortY(0)); }

void Bildbrett::Nachziehen() {
    innen->erste->SetX(innen->naechstesX());
    innen->mal->Nachziehen();
}

void Bildbrett::NeuZeichen() {
    innen->erste->SetX(innen->naechstesX());
    innen->mal->NeuZeichen();
}

}  // namespace aussen
