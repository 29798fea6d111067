#include <zeichenpult/Alles.h>

#include <iostream>

// Prints the cell of every click on the board and sets a point there.
int main() {
    zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& pult) {
        pult.BeiKlick([&pult](std::int64_t x, std::int64_t y, zeichenpult::Maustaste) {
            std::cout << x << " " << y << std::endl;
            pult.NeuerPunkt(x, y);
        });
    });
}
