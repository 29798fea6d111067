#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeichenpult::intern {

// Writes greyscale PNG files without a compression library: the image data goes into a zlib
// stream of stored (uncompressed) deflate blocks.
class Pngschreiber {
public:
    // The PNG file of an image of breite x hoehe pixels with `bits` bits of grey per pixel (1, 2,
    // 4, 8 or 16), from its rows as PNG filters them: each row a filter byte, then the packed
    // pixels.
    static std::string Graustufen(std::uint32_t breite, std::uint32_t hoehe, int bits,
                                  std::string_view zeilen);

    // The zlib stream of `daten` in stored blocks.
    static std::string Zlib(std::string_view daten);

    // The CRC-32 of PNG chunks and the Adler-32 of zlib streams.
    static std::uint32_t Crc32(std::string_view daten);
    static std::uint32_t Adler32(std::string_view daten);
};

}  // namespace zeichenpult::intern
