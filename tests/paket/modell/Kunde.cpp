// Draws on the board without a window and prints its top-left corner as text.
#include <zeichenpult/Zeichenpult.h>

#include <iostream>

int main() {
    auto pult = zeichenpult::NewZeichenpultOhneFenster();
    pult->NeuesRechteck(1, 1, 5, 3);
    pult->NeueLinie(0, 6, 7, 6);
    pult->NeuerPunkt(3, 3);
    const zeichenpult::Matrix bild = pult->Mal->GetMatrix();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) std::cout << (bild.IstGesetzt(x, y) ? '#' : '.');
        std::cout << '\n';
    }
    return 0;
}
