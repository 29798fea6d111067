// Opens the board's window, draws into it from the worker, closes the window again from the
// window's thread and reads the picture back once the board has returned.
#include <zeichenpult/Zeichenpult.h>

#include <QApplication>
#include <QMetaObject>
#include <iostream>

int main() {
    zeichenpult::Zeichenpult* pult = zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& p) {
        p.NeuesRechteck(10, 20, 30, 40);
        std::cout << "gezeichnet\n";
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::quit(); }, Qt::QueuedConnection);
    });
    const zeichenpult::Matrix bild = pult->Mal->GetMatrix();
    std::cout << "Ecken " << bild.IstGesetzt(10, 20) << bild.IstGesetzt(40, 60) << " innen "
              << bild.IstGesetzt(25, 40) << '\n';
    return 0;
}
