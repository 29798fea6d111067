// The guest's own program named dialog: draws on a board without a window and writes, through
// the board's console reader, its own greeting and the board's top-left corner.
#include <konsole/Konsole.h>
#include <zeichenpult/Alles.h>

#include <string>

std::string gastGruss();

int main() {
    auto pult = zeichenpult::NewZeichenpultOhneFenster();
    pult->NeuesRechteck(1, 1, 4, 2);
    const zeichenpult::Brettbild bild = pult->GetBild();
    std::string text = gastGruss() + "\n";
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) text += bild.IstSchwarz(x, y) ? '#' : '.';
        text += '\n';
    }
    konsole::New().Ausgeben(text);
    return 0;
}
