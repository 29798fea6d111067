// The wheel's turns summed into notches, and the turn each kind of wheel event brings.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "fenster/Radzaehler.h"

using namespace zeichenpult::intern;

namespace {

// Feeds the angles in order to one new counter, so a rest carries over from event to event within
// a case but not from one case to the next.
std::vector<int> drehen(const std::vector<std::int64_t>& winkel) {
    Radzaehler zaehler;
    std::vector<int> rasten;
    for (const std::int64_t w : winkel) rasten.push_back(zaehler.Drehen(w));
    return rasten;
}

}  // namespace

TEST(Radzaehler, TeileWerdenZuRastenSummiert) {
    struct Fall {
        const char* name;
        std::vector<std::int64_t> winkel;
        std::vector<int> rasten;
    };
    // Negating this maximum still fits 64 bits; the minimum has no positive counterpart, so it
    // gets a case of its own below.
    constexpr std::int64_t riesig = std::numeric_limits<std::int64_t>::max();
    // A notch is 120 units and the rest stays for the next event: 15 gives 0, adding 120 makes
    // 135, so 1 with 15 left, and 105 then completes the second notch.
    const Fall faelle[] = {
        {"klassisch", {120, 120, -120}, {1, 1, -1}},
        {"mehrere Rasten auf einmal", {-360, 250}, {-3, 2}},
        {"fein", {30, 30, 30, 30, 30, 30, 30, 30}, {0, 0, 0, 1, 0, 0, 0, 1}},
        {"fein und klassisch", {15, 120, 105}, {0, 1, 1}},
        {"nichts", {0, 0, 0}, {0, 0, 0}},
        // A turn the other way drops the rest, so the classic notch counts at once.
        {"Rest wird verworfen", {100, -120, -119, 1}, {0, -1, 0, 0}},
        {"Touchpad hin und her", {48, 48, -48, -48, -48}, {0, 0, 0, 0, -1}},
        // Bounded: more notches could not change the zoom, and the sum cannot overflow.
        {"riesig", {riesig, riesig, -riesig, 120}, {300, 300, -300, 1}},
        {"kleinster Wert", {std::numeric_limits<std::int64_t>::min()}, {-300}},
    };
    for (const Fall& fall : faelle) {
        // Compares one result per event, zeros included, so a notch that comes an event early or
        // late fails even if the total is right.
        EXPECT_EQ(drehen(fall.winkel), fall.rasten) << fall.name;
    }
}

TEST(Radzaehler, DrehungEinesEreignisses) {
    struct Fall {
        const char* name;
        Radzaehler::Ereignis ereignis;
        std::int64_t drehung;
    };
    // The first two numbers are the horizontal and vertical angle, the next two the same in
    // pixels, and the flag is Alt. A pixel counts as 12 units, so -4 gives -48. Only with Alt does
    // a horizontal turn count, as 7 pixels giving 84 show. The lowest int times 12 needs 64 bits,
    // so the widening must come before the multiplication.
    const Fall faelle[] = {
        {"senkrecht", {0, -120, 0, 0, false}, -120},
        {"waagrecht zaehlt nicht", {120, 0, 0, 0, false}, 0},
        {"schraeg", {40, 30, 0, 0, false}, 30},
        {"Winkel vor Pixeln", {0, 36, 0, 3, false}, 36},
        {"nur Pixel", {0, 0, 0, -4, false}, -48},
        {"nur Pixel waagrecht", {0, 0, 5, 0, false}, 0},
        {"Alt, X11", {120, 0, 0, 0, true}, 120},
        {"Alt, Wayland", {0, -120, 0, 0, true}, -120},
        {"Alt, nur Pixel", {0, 0, 7, 0, true}, 84},
        {"Pixel am Rand",
         {0, 0, 0, std::numeric_limits<int>::min(), false},
         std::int64_t{std::numeric_limits<int>::min()} * 12},
        {"leer", {0, 0, 0, 0, true}, 0},
    };
    for (const Fall& fall : faelle) {
        // The call needs no counter, so each event is judged alone, without any rest from earlier
        // ones.
        EXPECT_EQ(Radzaehler::Drehung(fall.ereignis), fall.drehung) << fall.name;
    }
}
