// A program of one's own that a compiler other than the board's builds (clang with libc++
// against the board built by g++ with libstdc++): shapes, a shape class of its own, a receiver,
// the lists, the picture and an exception of its own, all through the board's C interface. With
// the argument "fenster" it starts the window instead.
#include <zeichenpult/Alles.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A cross of five pixels, drawn through the flags themselves.
class Kreuz : public zeichenpult::Geo {
public:
    Kreuz(std::int64_t x, std::int64_t y) : x(x), y(y) {}
    std::int64_t GetX() const override { return x; }
    std::int64_t GetY() const override { return y; }
    bool IstEnthalten(std::int64_t px, std::int64_t py) const override {
        return px == x && py == y;
    }
    void SetX(std::int64_t v) override { x = v; }
    void SetY(std::int64_t v) override { y = v; }
    void Verschieben(std::int64_t dx, std::int64_t dy) override {
        x += dx;
        y += dy;
    }
    void Zeichnen(zeichenpult::Matrix& m) const override {
        m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        m.setzePunkt(x - 1, y);
        m.setzePunkt(x + 1, y);
        m.setzePunkt(x, y - 1);
        m.setzePunkt(x, y + 1);
    }
    std::string String() const override { return "Kreuz: " + std::to_string(x); }

private:
    std::int64_t x;
    std::int64_t y;
};

class Kaputt : public Kreuz {
public:
    using Kreuz::Kreuz;
    void Zeichnen(zeichenpult::Matrix&) const override { throw std::runtime_error("kaputt"); }
};

class Ja : public zeichenpult::MausInterface {
public:
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override { return true; }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override { return true; }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "fenster") {
        zeichenpult::NewZeichenpult([](zeichenpult::Zeichenpult& p) { p.NeuerKreis(1, 1, 1); });
        return 0;
    }
    auto pult = zeichenpult::NewZeichenpultOhneFenster();
    pult->NeuesRechteck(1, 1, 5, 3);
    pult->Mal->Hinzu(std::make_unique<Kreuz>(3, 6));
    zeichenpult::Verschiebbar& v = pult->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
        zeichenpult::NewLinie(0, 0, 2, 0), "Strich", std::make_unique<Ja>()));
    try {
        pult->Mal->Hinzu(std::make_unique<Kaputt>(1, 1));
    } catch (const std::runtime_error& e) {
        std::cout << "gefangen: " << e.what() << '\n';
    }
    const zeichenpult::Brettbild bild = pult->GetBild();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) std::cout << (bild.IstSchwarz(x, y) ? '#' : '.');
        std::cout << '\n';
    }
    for (const zeichenpult::Geo* o : pult->Mal->Objekte()) std::cout << o->String() << '\n';
    std::cout << v.String() << '\n';
    std::cout << "klickbar " << pult->Mal->Klickbar().size() << " pbm " << bild.Pbm().size()
              << '\n';
    return 0;
}
