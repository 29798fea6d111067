#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fenster/Rasterbild.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Brettzugang.h"
#include "flaeche/Malflaeche.h"

using namespace zeichenpult::intern;

namespace {

constexpr unsigned char Fuellbyte = 0xAB;

// A picture buffer with a row pitch larger than its width, so writes past a row show up.
struct Bild {
    int breite, hoehe;
    Pixelformat format;
    std::ptrdiff_t bytesProZeile;
    std::vector<unsigned char> daten;
    Bild(int b, int h, int rand = 12, Pixelformat f = {})
        : breite(b),
          hoehe(h),
          format(f),
          bytesProZeile(static_cast<std::ptrdiff_t>(b) * f.Bytes + rand),
          daten(static_cast<std::size_t>(bytesProZeile) * static_cast<std::size_t>(h), Fuellbyte) {}
    std::uint32_t Pixel(int x, int y) const {
        const unsigned char* p = daten.data() + y * bytesProZeile + x * format.Bytes;
        if (format.Bytes == 2) {
            std::uint16_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        }
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    // The value the colour function's grey has in this picture.
    std::uint32_t Soll(std::uint16_t grau) const {
        return grau == Malflaeche::Schwarz ? format.Schwarz : format.Weiss;
    }
    bool RandUnberuehrt() const {
        for (int y = 0; y < hoehe; ++y)
            for (std::ptrdiff_t i = breite * format.Bytes; i < bytesProZeile; ++i)
                if (daten[static_cast<std::size_t>(y * bytesProZeile + i)] != Fuellbyte)
                    return false;
        return true;
    }
};

// The backing stores of X screens 24, 16 and 30 bits deep: 32-bit ARGB, RGB 5-6-5 and
// 2-10-10-10, whose black keeps the two top bits.
const Pixelformat formate[] = {{}, {2, 0x0000u, 0xFFFFu}, {4, 0xC0000000u, 0xFFFFFFFFu}};

// The picture as text: '#' black, '.' white, '?' anything else.
std::string text(const Bild& b) {
    std::string t;
    for (int y = 0; y < b.hoehe; ++y) {
        for (int x = 0; x < b.breite; ++x) {
            const std::uint32_t p = b.Pixel(x, y);
            t += p == Rasterbild::Schwarz ? '#' : p == Rasterbild::Weiss ? '.' : '?';
        }
        t += '\n';
    }
    return t;
}

// Both ways of writing rows, the widest vectors where the processor has them.
constexpr Rasterbild::Vektoren vektoren[] = {Rasterbild::Vektoren::Breiteste,
                                             Rasterbild::Vektoren::Schmale};

// Fills the picture at the surface's zoom and compares every pixel with the colour function.
void vergleiche(const Malflaeche& mal, int breite, int hoehe,
                Rasterbild::Vektoren v = Rasterbild::Vektoren::Breiteste,
                const Pixelformat& format = {}) {
    Bild bild(breite, hoehe, 12, format);
    Rasterbild rasterbild(v);
    rasterbild.Fuellen(mal, bild.daten.data(), breite, hoehe, bild.bytesProZeile, format);
    int fehler = 0;
    for (int y = 0; y < hoehe && fehler < 5; ++y) {
        for (int x = 0; x < breite && fehler < 5; ++x) {
            const std::uint32_t soll = bild.Soll(mal.zeichnen(x, y, breite, hoehe));
            if (bild.Pixel(x, y) != soll) {
                ADD_FAILURE() << "zoom " << mal.Zoom.load() << ", " << breite << "x" << hoehe
                              << ", " << format.Bytes << " bytes"
                              << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << bild.Pixel(x, y) << " instead of " << soll;
                ++fehler;
            }
        }
    }
    EXPECT_TRUE(bild.RandUnberuehrt()) << breite << "x" << hoehe;
}

}  // namespace

TEST(Rasterbild, FarbeDerGrauwerte) {
    EXPECT_EQ(Rasterbild::Farbe(Malflaeche::Schwarz), Rasterbild::Schwarz);
    EXPECT_EQ(Rasterbild::Farbe(Malflaeche::Weiss), Rasterbild::Weiss);
}

TEST(Rasterbild, GleichDerFarbfunktionBeiJedemZoomUndJederGroesse) {
    auto mal = NewMalflaeche();
    mal->NeuerKreis(100, 100, 50);
    mal->NeuerKreis(-20, -20, 60);
    mal->NeuesRechteck(0, 0, 399, 499);
    mal->NeuesRechteck(350, 450, 100, 100);
    mal->NeueLinie(0, 499, 399, 0);
    mal->NeuerPunkt(1, 1);
    mal->NeuerPunkt(398, 498);
    mal->NeuerPunkt(399, 499);
    const float zooms[] = {0.1f, 0.5f, 1.0f, 1.1f, 2.5f, 5.0f, 29.9f, 1.0f / 3.0f, 0.7f,
                           // The zoom handler never sets these, but the colour function
                           // answers for them, and so must the picture.
                           0.0f, -1.5f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), 1e-30f};
    struct Groesse {
        int breite, hoehe;
    };
    const Groesse groessen[] = {{1, 1}, {3, 7}, {408, 549}, {37, 1013}};
    for (float zoom : zooms) {
        mal->Zoom = zoom;
        for (const Groesse& g : groessen)
            for (Rasterbild::Vektoren v : vektoren)
                for (const Pixelformat& f : formate) vergleiche(*mal, g.breite, g.hoehe, v, f);
    }
    // Far right and far down at the largest zoom, where the frame lines continue.
    mal->Zoom = 29.9f;
    for (const Pixelformat& f : formate) {
        vergleiche(*mal, 12000, 40, Rasterbild::Vektoren::Breiteste, f);
        vergleiche(*mal, 40, 15000, Rasterbild::Vektoren::Breiteste, f);
    }
}

// Pictures of several megabytes, such as a 4K screen's, are written past the caches; every pixel
// is still the colour function's.
TEST(Rasterbild, GrossesBildInJedemPixelformat) {
    auto mal = NewMalflaeche();
    mal->NeuerKreis(100, 100, 50);
    mal->NeueLinie(0, 499, 399, 0);
    mal->NeuesRechteck(20, 300, 250, 150);
    for (float zoom : {1.0f, 2.5f}) {
        mal->Zoom = zoom;
        for (const Pixelformat& f : formate) {
            // Rows that start at multiples of 32 bytes, as a backing store's do, and rows that
            // do not.
            for (int rand : {0, 12}) {
                Bild bild(2112, 1000, rand, f);
                Rasterbild rasterbild;
                rasterbild.Fuellen(*mal, bild.daten.data(), bild.breite, bild.hoehe,
                                   bild.bytesProZeile, f);
                for (int y = 0; y < bild.hoehe; ++y)
                    for (int x = 0; x < bild.breite; ++x)
                        ASSERT_EQ(bild.Pixel(x, y), bild.Soll(mal->zeichnen(x, y, 0, 0)))
                            << "zoom " << zoom << ", " << f.Bytes << " bytes, pixel (" << x << ", "
                            << y << ")";
            }
        }
    }
}

// Random pixels, dense and sparse, at zooms below and above 1, in rectangles anywhere in the
// picture, written either way: every pixel as the colour function gives it, and nothing
// written outside.
TEST(Rasterbild, ZufaelligePixelInJedemAusschnitt) {
    std::mt19937 zufall(3);
    const auto zahl = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(zufall);
    };
    for (int dichte : {2, 50}) {
        auto mal = NewMalflaeche();
        for (int i = 0; i < 200000 / dichte; ++i) mal->NeuerPunkt(zahl(0, 399), zahl(0, 499));
        for (float zoom : {0.3f, 0.5f, 1.0f, 1.7f, 2.5f, 6.0f}) {
            mal->Zoom = zoom;
            Bildstand stand;
            Brettzugang::Festhalten(*mal, stand);
            for (int fall = 0; fall < 12; ++fall) {
                const int links = zahl(0, 1300), oben = zahl(0, 1300);
                const int breite = zahl(1, 700), hoehe = zahl(1, 300);
                const Pixelformat& format = formate[fall % 3];
                Bild bild(breite, hoehe, 12, format);
                Rasterbild rasterbild(vektoren[fall % 2]);
                rasterbild.Fuellen(stand, links, oben, breite, hoehe, bild.daten.data(),
                                   bild.bytesProZeile, format);
                for (int y = 0; y < hoehe; ++y)
                    for (int x = 0; x < breite; ++x)
                        ASSERT_EQ(bild.Pixel(x, y),
                                  bild.Soll(mal->zeichnen(links + x, oben + y, 0, 0)))
                            << "zoom " << zoom << ", pixel (" << links + x << ", " << oben + y
                            << "), " << format.Bytes << " bytes";
                EXPECT_TRUE(bild.RandUnberuehrt());
            }
        }
    }
}

// A rectangle's picture depends on the cells Zellen names for it and on no others, so a view may
// copy only those: with every other cell flipped the picture stays the same.
TEST(Rasterbild, LiestNurDieZellenDesAusschnitts) {
    std::mt19937 zufall(5);
    const auto zahl = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(zufall);
    };
    Bildstand stand;
    for (int i = 0; i < 40000; ++i)
        stand.Bild.setzePunkt(zahl(0, Matrix::Breite - 1), zahl(0, Matrix::Hoehe - 1));
    const float zooms[] = {0.1f,
                           0.5f,
                           0.7f,
                           1.0f,
                           1.5f,
                           2.5f,
                           29.9f,
                           -2.0f,
                           1e-30f,
                           0.0f,
                           std::numeric_limits<float>::infinity()};
    for (float zoom : zooms) {
        stand.Zoom = zoom;
        for (int fall = 0; fall < 20; ++fall) {
            const int links = zahl(0, 1500), oben = zahl(0, 1500);
            const int breite = zahl(1, 400), hoehe = zahl(1, 300);
            const Zellbereich zellen = Rasterbild::Zellen(zoom, links, oben, breite, hoehe);
            Bildstand anders = stand;
            for (std::int64_t x = 0; x < Matrix::Breite; ++x)
                for (std::int64_t y = 0; y < Matrix::Hoehe; ++y)
                    if (!(x >= zellen.Links && x <= zellen.Rechts && y >= zellen.Oben &&
                          y <= zellen.Unten))
                        anders.Bild
                            .Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ^=
                            true;
            const Pixelformat& format = formate[fall % 3];
            Bild soll(breite, hoehe, 0, format), ist(breite, hoehe, 0, format);
            Rasterbild rasterbild;
            rasterbild.Fuellen(stand, links, oben, breite, hoehe, soll.daten.data(),
                               soll.bytesProZeile, format);
            rasterbild.Fuellen(anders, links, oben, breite, hoehe, ist.daten.data(),
                               ist.bytesProZeile, format);
            ASSERT_TRUE(soll.daten == ist.daten) << "zoom " << zoom << ", " << breite << "x"
                                                 << hoehe << " at " << links << "," << oben;
        }
    }
}

TEST(Rasterbild, ZellenBeiKrummemZoom) {
    auto mal = NewMalflaeche();
    mal->NeuerPunkt(2, 1);
    mal->Zoom = 2.5f;
    Bild bild(10, 8);
    Rasterbild rasterbild;
    rasterbild.Fuellen(*mal, bild.daten.data(), 10, 8, bild.bytesProZeile);
    // Cells are 3, 2, 3, 2 ... pixels wide and high at zoom 2.5.
    EXPECT_EQ(text(bild),
              "##########\n"
              "##########\n"
              "##########\n"
              "###..###..\n"
              "###..###..\n"
              "###.......\n"
              "###.......\n"
              "###.......\n");
}

TEST(Rasterbild, UngueltigePufferBleibenUnberuehrt) {
    auto mal = NewMalflaeche();
    Rasterbild rasterbild;
    Bild bild(4, 3, 0);
    // A row pitch below the width would let rows overlap.
    rasterbild.Fuellen(*mal, bild.daten.data(), 4, 3, 15);
    rasterbild.Fuellen(*mal, bild.daten.data(), 4, 3, -16);
    rasterbild.Fuellen(*mal, bild.daten.data(), 0, 3, 16);
    rasterbild.Fuellen(*mal, bild.daten.data(), 4, -1, 16);
    rasterbild.Fuellen(*mal, nullptr, 4, 3, 16);
    for (unsigned char b : bild.daten) ASSERT_EQ(b, Fuellbyte);
}

// The picture is read in one piece. The worker adds rectangles whose top and bottom sides lie
// symmetric about the middle row; a picture read pixel by pixel, top to bottom, while they are
// added would show more bottom sides than top sides.
TEST(Rasterbild, BildZeigtEinenZustand) {
    auto mal = NewMalflaeche();
    std::atomic<bool> fertig{false};
    std::thread arbeiter([&] {
        for (std::int64_t i = 1; i < 250; ++i) {
            mal->NeuesRechteck(10, i, 380, 499 - 2 * i);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        fertig = true;
    });
    Rasterbild rasterbild;
    Bild bild(400, 500, 0);
    int bilder = 0;
    bool ungleich = false;
    while ((!fertig.load() || bilder < 2) && !ungleich) {
        rasterbild.Fuellen(*mal, bild.daten.data(), 400, 500, bild.bytesProZeile);
        ++bilder;
        int oben = 0, unten = 0;
        for (int y = 1; y < 250; ++y) oben += bild.Pixel(200, y) == Rasterbild::Schwarz;
        for (int y = 250; y < 499; ++y) unten += bild.Pixel(200, y) == Rasterbild::Schwarz;
        ungleich = oben != unten;
        EXPECT_EQ(oben, unten) << "picture " << bilder;
        // Leaves the lock to the worker for a moment; the mutex does not queue fairly.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    arbeiter.join();
}
