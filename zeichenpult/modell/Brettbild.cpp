#include "modell/Brettbild.h"

#include <fstream>

#include "modell/Pngschreiber.h"

namespace zeichenpult::intern {

namespace {

// The picture's rows with eight pixels to a byte, the leftmost in the highest bit; a set bit is
// a black pixel when schwarzIstEins, else a white one. Each row starts with `vorsatz` zero bytes.
std::string zeilen(const Matrix& m, bool schwarzIstEins, std::size_t vorsatz) {
    std::string aus;
    for (std::int64_t y = 0; y < Matrix::Hoehe; ++y) {
        aus.append(vorsatz, '\0');
        for (std::int64_t x0 = 0; x0 < Matrix::Breite; x0 += 8) {
            unsigned byte = 0;
            for (std::int64_t x = x0; x < x0 + 8; ++x) {
                const bool bit = x < Matrix::Breite && m.IstGesetzt(x, y) == schwarzIstEins;
                byte = (byte << 1) | (bit ? 1u : 0u);
            }
            aus.push_back(static_cast<char>(byte));
        }
    }
    return aus;
}

bool schreiben(const std::string& datei, const std::string& inhalt) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    if (!aus) return false;
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    aus.close();
    return !aus.fail();
}

}  // namespace

std::string Brettbild::Pbm() const {
    return "P4\n" + std::to_string(Breite) + " " + std::to_string(Hoehe) + "\n" +
           zeilen(matrix, true, 0);
}

std::string Brettbild::Png() const {
    // Grey 0 is black and 1 white; each row begins with filter type 0 (none).
    return Pngschreiber::Graustufen(static_cast<std::uint32_t>(Breite),
                                    static_cast<std::uint32_t>(Hoehe), 1, zeilen(matrix, false, 1));
}

bool Brettbild::SpeichereAlsPbm(const std::string& datei) const { return schreiben(datei, Pbm()); }

bool Brettbild::SpeichereAlsPng(const std::string& datei) const { return schreiben(datei, Png()); }

}  // namespace zeichenpult::intern
