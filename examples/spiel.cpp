#include <zeichenpult/Alles.h>

// A box that the arrow keys move while one is held, 150 pixels a second, and that stops when
// it is let go.
int main() {
    zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& pult) {
        auto& kasten = pult.Hinzu(zeichenpult::NewRechteck(180, 230, 40, 40));
        double x = 180, y = 230;
        pult.JedesBild([&pult, &kasten, x, y](double sekunden) mutable {
            namespace Taste = zeichenpult::Taste;
            const double weg = 150 * sekunden;
            if (pult.IstGedrueckt(Taste::Links)) x -= weg;
            if (pult.IstGedrueckt(Taste::Rechts)) x += weg;
            if (pult.IstGedrueckt(Taste::Hoch)) y -= weg;
            if (pult.IstGedrueckt(Taste::Runter)) y += weg;
            kasten.SetX(static_cast<std::int64_t>(x));
            kasten.SetY(static_cast<std::int64_t>(y));
        });
    });
}
