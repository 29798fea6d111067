// Compares a screenshot of the board window with the picture the board must show, pixel for
// pixel. The expected picture is computed here from the shapes named on the command line, with
// rasterisation and colour rules of its own, so the check does not rest on the program's code.
//
//   bildpruefer ZOOM [--breite N] [--hoehe N] [--erwartet DATEI] [--pbm BRETT.pbm] [FORM...]
//               BILD.ppm
//   ZOOM: a decimal number, or a hexadecimal one such as 0x1.19999ap+0 for an exact float
//   FORM: punkt:X,Y  kreis:X,Y,R  linie:X,Y,X2,Y2  rechteck:X,Y,B,H
//
// --pbm takes the board's pixels from a 400 x 500 binary PBM, as the board's GetBild writes it,
// for shapes that only the program knows. The checked region starts at the window content's
// top-left corner; it is BREITE (default: the
// screenshot's width) by HOEHE (default 500) pixels. --erwartet also writes the expected picture
// of that region as a PPM. Exit status 0: the region matches; 1: it does not, with a report;
// 2: wrong arguments or an unreadable screenshot.
//
//   bildpruefer --umriss BILD.ppm
//
// prints "X0 Y0 X1 Y1", the corners of the black pixels inside the board's frame at zoom 1 (from
// (1, 1) to (398, 498)), for a test to find a shape that moves; status 1 when there is none.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t breiteBrett = 400;
constexpr std::int64_t hoeheBrett = 500;

struct Bild {
    int Breite = 0;
    int Hoehe = 0;
    std::vector<unsigned char> Rgb;

    // 'B' for black, 'W' for white, '?' for anything else.
    char Farbe(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * Breite + x) * 3;
        const int r = Rgb[i], g = Rgb[i + 1], b = Rgb[i + 2];
        if (r == 0 && g == 0 && b == 0) return 'B';
        if (r == 255 && g == 255 && b == 255) return 'W';
        return '?';
    }
};

// Reads one header token of a PPM file, skipping white space and comments.
bool leseKopfzahl(std::istream& ein, int& zahl) {
    for (;;) {
        const int c = ein.peek();
        if (c == '#') {
            std::string kommentar;
            std::getline(ein, kommentar);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ein.get();
        } else {
            break;
        }
    }
    return static_cast<bool>(ein >> zahl);
}

std::optional<Bild> lesePpm(const std::string& pfad, std::string& fehler) {
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) {
        fehler = "cannot open " + pfad;
        return std::nullopt;
    }
    char p = 0, sechs = 0;
    ein.get(p).get(sechs);
    if (p != 'P' || sechs != '6') {
        fehler = pfad + " is not a binary PPM (P6)";
        return std::nullopt;
    }
    Bild bild;
    int maximum = 0;
    if (!leseKopfzahl(ein, bild.Breite) || !leseKopfzahl(ein, bild.Hoehe) ||
        !leseKopfzahl(ein, maximum) || bild.Breite <= 0 || bild.Hoehe <= 0 || bild.Breite > 16384 ||
        bild.Hoehe > 16384) {
        fehler = pfad + " has a broken PPM header";
        return std::nullopt;
    }
    if (maximum != 255) {
        fehler = pfad + " is not an 8-bit PPM (maximum " + std::to_string(maximum) + ")";
        return std::nullopt;
    }
    ein.get();  // The single white-space character before the pixels.
    bild.Rgb.resize(static_cast<std::size_t>(bild.Breite) * bild.Hoehe * 3);
    ein.read(reinterpret_cast<char*>(bild.Rgb.data()),
             static_cast<std::streamsize>(bild.Rgb.size()));
    if (ein.gcount() != static_cast<std::streamsize>(bild.Rgb.size())) {
        fehler = pfad + " ends before its last pixel";
        return std::nullopt;
    }
    return bild;
}

// The board's pixel flags, filled by the shapes below.
class Brett {
public:
    Brett() : punkte(static_cast<std::size_t>(breiteBrett * hoeheBrett), false) {}

    void setze(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < breiteBrett && y >= 0 && y < hoeheBrett)
            punkte[static_cast<std::size_t>(x * hoeheBrett + y)] = true;
    }
    bool gesetzt(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < breiteBrett && y >= 0 && y < hoeheBrett &&
               punkte[static_cast<std::size_t>(x * hoeheBrett + y)];
    }

    // Midpoint circle scaled by four, anchored at the bounding square's top-left corner.
    void kreis(std::int64_t ax, std::int64_t ay, std::int64_t r) {
        const std::int64_t mx = ax + r, my = ay + r;
        std::int64_t d = 5 - 4 * r, x = 0, y = r;
        while (y >= x) {
            const std::int64_t dx[] = {x, -x, x, -x, y, -y, y, -y};
            const std::int64_t dy[] = {y, y, -y, -y, x, x, -x, -x};
            for (int i = 0; i < 8; ++i) setze(mx + dx[i], my + dy[i]);
            if (d > 0) {
                d += 8 * x - 8 * y + 20;
                --y;
            } else {
                d += 8 * x + 12;
            }
            ++x;
        }
    }

    // Bresenham from (x, y) to (x2, y2); equal extents step along y.
    void linie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
        const std::int64_t b = x2 - x, h = y2 - y;
        const std::int64_t sx = (b > 0) - (b < 0), sy = (h > 0) - (h < 0);
        const std::int64_t ab = b < 0 ? -b : b, ah = h < 0 ? -h : h;
        const bool waagerecht = ab > ah;
        const std::int64_t schnell = waagerecht ? ab : ah, langsam = waagerecht ? ah : ab;
        std::int64_t fehler = schnell / 2;
        setze(x, y);
        for (std::int64_t i = 0; i < schnell; ++i) {
            fehler -= langsam;
            if (fehler < 0) {
                fehler += schnell;
                x += sx;
                y += sy;
            } else if (waagerecht) {
                x += sx;
            } else {
                y += sy;
            }
            setze(x, y);
        }
    }

    // Outline only; a negative extent leaves out the sides drawn along it.
    void rechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
        for (std::int64_t i = x; i <= x + b; ++i) {
            setze(i, y);
            setze(i, y + h);
        }
        for (std::int64_t j = y; j <= y + h; ++j) {
            setze(x, j);
            setze(x + b, j);
        }
    }

    // Colour of raster pixel (xx, yy) at the zoom: the cell's flag, else the frame, else white.
    char farbe(int xx, int yy, float zoom) const {
        const auto x = static_cast<std::int64_t>(static_cast<float>(xx) / zoom);
        const auto y = static_cast<std::int64_t>(static_cast<float>(yy) / zoom);
        if (gesetzt(x, y)) return 'B';
        if (y == hoeheBrett - 1 || y == 0 || x == breiteBrett - 1 || x == 0) return 'B';
        return 'W';
    }

private:
    std::vector<bool> punkte;
};

// Sets the black pixels of a 400 x 500 binary PBM ("P4") in the board.
bool lesePbm(const std::string& pfad, Brett& brett) {
    std::ifstream ein(pfad, std::ios::binary);
    char p = 0, vier = 0;
    if (!ein.get(p).get(vier) || p != 'P' || vier != '4') return false;
    int breite = 0, hoehe = 0;
    if (!leseKopfzahl(ein, breite) || !leseKopfzahl(ein, hoehe) || breite != breiteBrett ||
        hoehe != hoeheBrett)
        return false;
    ein.get();
    const int zeile = (breite + 7) / 8;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(zeile) * hoehe);
    ein.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (ein.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            if (bytes[static_cast<std::size_t>(y * zeile + x / 8)] & (0x80 >> (x % 8)))
                brett.setze(x, y);
    return true;
}

std::optional<std::vector<std::int64_t>> leseZahlen(std::string_view text, std::size_t anzahl) {
    std::vector<std::int64_t> zahlen;
    while (zahlen.size() < anzahl) {
        std::int64_t zahl = 0;
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
        if (fehler != std::errc{}) return std::nullopt;
        zahlen.push_back(zahl);
        text.remove_prefix(static_cast<std::size_t>(ende - text.data()));
        if (zahlen.size() < anzahl) {
            if (text.empty() || text.front() != ',') return std::nullopt;
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;
    return zahlen;
}

bool fuegeFormHinzu(Brett& brett, std::string_view form) {
    const auto doppelpunkt = form.find(':');
    if (doppelpunkt == std::string_view::npos) return false;
    const std::string_view art = form.substr(0, doppelpunkt);
    const std::string_view werte = form.substr(doppelpunkt + 1);
    if (art == "punkt") {
        const auto z = leseZahlen(werte, 2);
        if (!z) return false;
        brett.setze((*z)[0], (*z)[1]);
    } else if (art == "kreis") {
        const auto z = leseZahlen(werte, 3);
        if (!z) return false;
        brett.kreis((*z)[0], (*z)[1], (*z)[2]);
    } else if (art == "linie") {
        const auto z = leseZahlen(werte, 4);
        if (!z) return false;
        brett.linie((*z)[0], (*z)[1], (*z)[2], (*z)[3]);
    } else if (art == "rechteck") {
        const auto z = leseZahlen(werte, 4);
        if (!z) return false;
        brett.rechteck((*z)[0], (*z)[1], (*z)[2], (*z)[3]);
    } else {
        return false;
    }
    return true;
}

// Shows expected and actual colours around a pixel as two small pictures side by side.
void zeigeUmgebung(const Bild& bild, const Brett& brett, float zoom, int mx, int my) {
    constexpr int rand = 8;
    std::cout << "around (" << mx << ", " << my << "), '#' black, '.' white, '?' other; expected | "
              << "actual:\n";
    const auto zeichen = [](char f) { return f == 'B' ? '#' : f == 'W' ? '.' : '?'; };
    for (int y = my - rand; y <= my + rand; ++y) {
        if (y < 0 || y >= bild.Hoehe) continue;
        std::string erwartet, tatsaechlich;
        for (int x = mx - rand; x <= mx + rand; ++x) {
            if (x < 0 || x >= bild.Breite) continue;
            erwartet += zeichen(brett.farbe(x, y, zoom));
            tatsaechlich += zeichen(bild.Farbe(x, y));
        }
        std::cout << "  " << erwartet << " | " << tatsaechlich << '\n';
    }
}

// Writes the expected picture, for looking at it beside a failed screenshot.
bool schreibePpm(const std::string& pfad, const Brett& brett, float zoom, int breite, int hoehe) {
    std::ofstream aus(pfad, std::ios::binary);
    aus << "P6\n" << breite << ' ' << hoehe << "\n255\n";
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            const char grau = brett.farbe(x, y, zoom) == 'B' ? '\0' : '\xff';
            aus.put(grau).put(grau).put(grau);
        }
    return static_cast<bool>(aus);
}

int nutzung() {
    std::cerr << "usage: bildpruefer ZOOM [--breite N] [--hoehe N] [--erwartet DATEI] "
                 "[--pbm BRETT.pbm] [FORM...] BILD.ppm\n"
                 "  FORM: punkt:X,Y kreis:X,Y,R linie:X,Y,X2,Y2 rechteck:X,Y,B,H\n";
    return 2;
}

}  // namespace

// The corners of the black pixels inside the frame.
int umriss(const char* datei) {
    std::string fehler;
    const std::optional<Bild> bild = lesePpm(datei, fehler);
    if (!bild) {
        std::cerr << fehler << '\n';
        return 2;
    }
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    for (int y = 1; y < std::min<int>(bild->Hoehe, hoeheBrett - 1); ++y)
        for (int x = 1; x < std::min<int>(bild->Breite, breiteBrett - 1); ++x)
            if (bild->Farbe(x, y) == 'B') {
                if (x0 < 0 || x < x0) x0 = x;
                if (y0 < 0) y0 = y;
                x1 = std::max(x1, x);
                y1 = y;
            }
    if (x0 < 0) {
        std::cout << "no black pixel inside the frame\n";
        return 1;
    }
    std::cout << x0 << ' ' << y0 << ' ' << x1 << ' ' << y1 << '\n';
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--umriss") return umriss(argv[2]);
    if (argc < 3) return nutzung();
    const std::string_view zoomtext = argv[1];
    float zoom = 0;
    {
        // A zoom in hexadecimal ("0x1.19999ap+0", as "%a" writes it) is taken exactly.
        std::string_view ziffern = zoomtext;
        auto format = std::chars_format::general;
        if (ziffern.starts_with("0x") || ziffern.starts_with("0X")) {
            ziffern.remove_prefix(2);
            format = std::chars_format::hex;
        }
        const auto [ende, fehler] =
            std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), zoom, format);
        if (fehler != std::errc{} || ende != ziffern.data() + ziffern.size() || !(zoom > 0))
            return nutzung();
    }
    Brett brett;
    std::optional<int> breite;
    int hoehe = static_cast<int>(hoeheBrett);
    std::optional<std::string> erwartetDatei;
    for (int i = 2; i < argc - 1; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--breite" || arg == "--hoehe") && i + 1 < argc - 1) {
            const auto z = leseZahlen(argv[++i], 1);
            if (!z || (*z)[0] <= 0 || (*z)[0] > 16384) return nutzung();
            if (arg == "--breite")
                breite = static_cast<int>((*z)[0]);
            else
                hoehe = static_cast<int>((*z)[0]);
        } else if (arg == "--erwartet" && i + 1 < argc - 1) {
            erwartetDatei = argv[++i];
        } else if (arg == "--pbm" && i + 1 < argc - 1) {
            if (!lesePbm(argv[++i], brett)) {
                std::cerr << "cannot read the 400 x 500 PBM " << argv[i] << '\n';
                return 2;
            }
        } else if (!fuegeFormHinzu(brett, arg)) {
            std::cerr << "unknown shape " << arg << '\n';
            return nutzung();
        }
    }
    std::string fehler;
    const std::optional<Bild> bild = lesePpm(argv[argc - 1], fehler);
    if (!bild) {
        std::cerr << fehler << '\n';
        return 2;
    }
    const int b = breite.value_or(bild->Breite);
    if (b > bild->Breite || hoehe > bild->Hoehe) {
        std::cout << "the screenshot is " << bild->Breite << "x" << bild->Hoehe
                  << ", smaller than the checked region " << b << "x" << hoehe << '\n';
        return 1;
    }

    if (erwartetDatei && !schreibePpm(*erwartetDatei, brett, zoom, b, hoehe)) {
        std::cerr << "cannot write " << *erwartetDatei << '\n';
        return 2;
    }

    long abweichungen = 0;
    int ersteX = -1, ersteY = -1;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < b; ++x)
            if (bild->Farbe(x, y) != brett.farbe(x, y, zoom)) {
                if (abweichungen++ == 0) {
                    ersteX = x;
                    ersteY = y;
                }
            }
    if (abweichungen == 0) {
        std::cout << "the " << b << "x" << hoehe << " region matches the board at zoom " << zoomtext
                  << '\n';
        return 0;
    }
    std::cout << abweichungen << " of " << static_cast<long>(b) * hoehe
              << " pixels differ from the board at zoom " << zoomtext << "; first at (" << ersteX
              << ", " << ersteY << ")\n";
    zeigeUmgebung(*bild, brett, zoom, ersteX, ersteY);
    return 1;
}
