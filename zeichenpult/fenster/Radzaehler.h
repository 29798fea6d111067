#pragma once

#include <cstdint>

namespace zeichenpult::intern {

// Turns a wheel's scrolling into whole notches of 120 angle units, the toolkit's unit of an
// eighth of a degree: a classic wheel's event is one notch, a fine-resolution wheel or a
// touchpad sends parts of one, which are summed. The remainder waits for the next turn in the
// same direction and is dropped when the wheel turns the other way, so a classic notch always
// counts once whatever a touchpad left. Knows no toolkit.
class Radzaehler {
public:
    static constexpr std::int64_t Raste = 120;
    // A scroll reported in pixels only (a touchpad on some platforms) counts 12 angle units a
    // pixel, a notch per 10 pixels: the rate at which Qt's Wayland platform turns a touchpad's
    // scrolling into angles, so that a touchpad zooms alike on every platform.
    static constexpr std::int64_t WinkelProPixel = 12;
    // The most notches one event counts: from the smallest zoom to the largest are 298 steps
    // of the wheel, so more could change nothing.
    static constexpr int HoechstensRasten = 300;

    // What a wheel event of the toolkit reports: its angle and pixel deltas (positive y: the
    // wheel turned away from the user) and whether Alt was held.
    struct Ereignis {
        int WinkelX = 0;
        int WinkelY = 0;
        int PixelX = 0;
        int PixelY = 0;
        bool Alt = false;
    };

    // The turn an event brings, in angle units, positive away from the user: the vertical
    // delta; with Alt held the horizontal one where there is one, since the toolkit on X11 and
    // Windows reports the vertical wheel there while Alt is held (on Wayland it does not). The
    // angle delta when the event has one, else the pixel delta at WinkelProPixel.
    static std::int64_t Drehung(const Ereignis& e);

    // Adds a turn and answers the whole notches it completes: positive away from the user,
    // negative toward the user, 0 for none.
    int Drehen(std::int64_t winkel);

private:
    // Always less than a notch, and of the sign of the last turn.
    std::int64_t rest = 0;
};

}  // namespace zeichenpult::intern
