/*
 * Picks the delta that counts from a wheel event and sums such turns into whole notches, carrying
 * the remainder in rest between calls.
 */
#include "fenster/Radzaehler.h"

#include <algorithm>

namespace zeichenpult::intern {

std::int64_t Radzaehler::Drehung(const Ereignis& e) {
    const auto achse = [&e](int x, int y) -> std::int64_t {
        if (e.Alt && x != 0) return x;
        return y;
    };
    if (e.WinkelX != 0 || e.WinkelY != 0) return achse(e.WinkelX, e.WinkelY);
    return achse(e.PixelX, e.PixelY) * WinkelProPixel;
}

int Radzaehler::Drehen(std::int64_t winkel) {
    if (winkel == 0) return 0;
    if ((winkel > 0) != (rest > 0)) rest = 0;
    // Bounded first, so that the sum cannot overflow; beyond the bound no notch counts anyway.
    constexpr std::int64_t grenze = (HoechstensRasten + 1) * Raste;
    const std::int64_t summe = rest + std::clamp(winkel, -grenze, grenze);
    const std::int64_t rasten = summe / Raste;
    // Division truncates toward zero, so the remainder keeps the turn's sign: 100 left plus 50
    // gives one notch and 30, while -150 gives -1 and -30.
    rest = summe - rasten * Raste;
    return static_cast<int>(std::clamp<std::int64_t>(rasten, -HoechstensRasten, HoechstensRasten));
}

}  // namespace zeichenpult::intern
