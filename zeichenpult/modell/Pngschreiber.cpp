/*
 * Builds a greyscale PNG in memory as one string of bytes. Graustufen writes the signature and
 * three chunks; the rows pass through Zlib, which splits them into stored blocks and closes with
 * their Adler-32, and abschnitt frames each chunk with its length and CRC. PNG's numbers go most
 * significant byte first, deflate's block lengths least significant first.
 */
#include "modell/Pngschreiber.h"

#include <algorithm>
#include <array>

namespace zeichenpult::intern {

namespace {

void gross32(std::string& aus, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) aus.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void klein16(std::string& aus, std::uint32_t v) {
    aus.push_back(static_cast<char>(v & 0xFF));
    aus.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// A chunk: length, type, data and the CRC of type and data.
void abschnitt(std::string& aus, std::string_view typ, std::string_view daten) {
    gross32(aus, static_cast<std::uint32_t>(daten.size()));
    // Marks where the type starts, since the CRC leaves out the length written just before.
    const std::size_t anfang = aus.size();
    aus.append(typ);
    aus.append(daten);
    gross32(aus, Pngschreiber::Crc32(std::string_view(aus).substr(anfang)));
}

std::array<std::uint32_t, 256> crcTafel() {
    std::array<std::uint32_t, 256> tafel{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The polynomial is in reflected form, matching a register that takes the lowest bit
        // first, so each step shifts right.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tafel[n] = c;
    }
    return tafel;
}

}  // namespace

std::uint32_t Pngschreiber::Crc32(std::string_view daten) {
    static const std::array<std::uint32_t, 256> tafel = crcTafel();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char z : daten) c = tafel[(c ^ static_cast<unsigned char>(z)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Pngschreiber::Adler32(std::string_view daten) {
    constexpr std::uint32_t basis = 65521;
    std::uint32_t a = 1, b = 0;
    for (const char z : daten) {
        // Reducing at every byte keeps both sums below 65521, so no addition overflows. For the
        // single byte 97, a and b both become 98 and the result is 0x00620062.
        a = (a + static_cast<unsigned char>(z)) % basis;
        b = (b + a) % basis;
    }
    return (b << 16) | a;
}

std::string Pngschreiber::Zlib(std::string_view daten) {
    // Deflate with a 32 KiB window and no preset dictionary; the check bits make the header a
    // multiple of 31.
    std::string aus = {'\x78', '\x01'};
    constexpr std::size_t blockgroesse = 65535;
    std::size_t pos = 0;
    // The body runs at least once, so empty data still gets its final block; 70,000 bytes make
    // blocks of 65,535 and 4,465.
    do {
        const std::size_t n = std::min(blockgroesse, daten.size() - pos);
        const bool letzter = pos + n == daten.size();
        // BFINAL, then BTYPE 00 (stored); the rest of the byte pads to the boundary.
        aus.push_back(letzter ? '\x01' : '\x00');
        klein16(aus, static_cast<std::uint32_t>(n));
        // The complement lets a reader check the length: n = 5 is written as 05 00 FA FF.
        klein16(aus, static_cast<std::uint32_t>(~n & 0xFFFF));
        aus.append(daten.substr(pos, n));
        pos += n;
    } while (pos < daten.size());
    gross32(aus, Adler32(daten));
    return aus;
}

std::string Pngschreiber::Graustufen(std::uint32_t breite, std::uint32_t hoehe, int bits,
                                     std::string_view zeilen) {
    std::string aus = "\x89PNG\r\n\x1a\n";
    std::string kopf;
    gross32(kopf, breite);
    gross32(kopf, hoehe);
    kopf.push_back(static_cast<char>(bits));
    // Colour type 0 (grey), compression 0, filter method 0, no interlacing.
    kopf.append(4, '\0');
    abschnitt(aus, "IHDR", kopf);
    abschnitt(aus, "IDAT", Zlib(zeilen));
    abschnitt(aus, "IEND", {});
    return aus;
}

}  // namespace zeichenpult::intern
