#include <zeichenpult/Alles.h>

// A ball that rolls to and fro across the board by itself, 120 pixels a second.
int main() {
    zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& pult) {
        auto& ball = pult.Hinzu(zeichenpult::NewKreis(10, 230, 20));
        double x = 10, v = 120;
        pult.JedesBild([&ball, x, v](double sekunden) mutable {
            x += v * sekunden;
            if ((x < 1 && v < 0) || (x > 358 && v > 0)) v = -v;
            ball.SetX(static_cast<std::int64_t>(x));
        });
    });
}
