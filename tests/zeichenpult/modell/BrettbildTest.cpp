// The board's picture as an image, and its PBM and PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "flaeche/Zeichenpult.h"
#include "modell/Brettbild.h"
#include "modell/Pngschreiber.h"

using namespace zeichenpult::intern;

namespace {

// Reads four bytes from index i on, highest byte first, as PNG stores its numbers: 00 00 01 90
// gives 400. The cast matters where char is signed, because a byte such as 0x90 would otherwise be
// sign-extended and overwrite the higher bytes. The caller must make sure that i + 4 does not pass
// the end of d.
std::uint32_t gross32(const std::string& d, std::size_t i) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(d[i + k]);
    return v;
}

// Binary mode keeps line ends as they are, so the bytes can be compared with the encoder's result.
// A file that cannot be opened reads as an empty string.
std::string lesen(const std::string& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

// A board with a few pixels in the corners and one inside.
Brettbild beispielbild() {
    auto pult = NewZeichenpultOhneFenster();
    pult->NeuerPunkt(0, 0);
    // Column 9 lands in the second byte of its row and not on that byte's first bit, so the tests
    // below notice a wrong byte order as well as a wrong bit order.
    pult->NeuerPunkt(9, 0);
    pult->NeuerPunkt(399, 499);
    pult->NeuerPunkt(200, 250);
    return pult->GetBild();
}

}  // namespace

TEST(Brettbild, DieMatrixOhneRahmen) {
    const Brettbild bild = beispielbild();
    EXPECT_TRUE(bild.IstSchwarz(0, 0));
    EXPECT_TRUE(bild.IstSchwarz(399, 499));
    EXPECT_TRUE(bild.IstSchwarz(200, 250));
    EXPECT_FALSE(bild.IstSchwarz(1, 0)) << "the window's frame is not part of the picture";
    // Coordinates just outside the 400 columns count as white.
    EXPECT_FALSE(bild.IstSchwarz(400, 0));
    EXPECT_FALSE(bild.IstSchwarz(-1, 0));
}

TEST(Brettbild, PbmBinaer) {
    const std::string pbm = beispielbild().Pbm();
    const std::string kopf = "P4\n400 500\n";
    // 400 pixels at 8 per byte make 50 bytes a row. ASSERT stops here on a wrong size, because the
    // indexing below relies on it.
    ASSERT_EQ(pbm.size(), kopf.size() + 50 * 500);
    EXPECT_EQ(pbm.substr(0, kopf.size()), kopf);
    const std::string daten = pbm.substr(kopf.size());
    // Row 0: pixels 0 and 9, the leftmost pixel in the highest bit, 1 for black.
    EXPECT_EQ(static_cast<unsigned char>(daten[0]), 0x80);
    // Pixel 9 is bit 1 of byte 1: 0x80 >> 1 = 0x40.
    EXPECT_EQ(static_cast<unsigned char>(daten[1]), 0x40);
    EXPECT_EQ(static_cast<unsigned char>(daten[250 * 50 + 25]), 0x80);  // (200, 250)
    // 399 = 49 * 8 + 7, so the pixel is the lowest bit of the row's last byte.
    EXPECT_EQ(static_cast<unsigned char>(daten[499 * 50 + 49]), 0x01);  // (399, 499)
    // Counting the set bits over the whole picture shows that nothing besides the four points is
    // black.
    int gesetzt = 0;
    for (const char c : daten)
        for (int b = 0; b < 8; ++b) gesetzt += (static_cast<unsigned char>(c) >> b) & 1;
    EXPECT_EQ(gesetzt, 4);
}

TEST(Pngschreiber, PruefsummenNachIhrenStandards) {
    EXPECT_EQ(Pngschreiber::Crc32(""), 0u);
    EXPECT_EQ(Pngschreiber::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Pngschreiber::Crc32("IEND"), 0xAE426082u);
    // Adler-32 starts its low sum at 1 and its high sum at 0, which is the result for no data.
    EXPECT_EQ(Pngschreiber::Adler32(""), 1u);
    EXPECT_EQ(Pngschreiber::Adler32("Wikipedia"), 0x11E60398u);
    // Sums that wrap the modulus many times over.
    EXPECT_EQ(Pngschreiber::Adler32(std::string(100000, '\xff')), 0x149A302Cu);
}

TEST(Pngschreiber, ZlibInGespeichertenBloecken) {
    // A block holds at most 65535 bytes: 70000 bytes take two, only the second one final.
    std::string daten(70000, '\0');
    // Neighbouring bytes differ, so data shifted by a byte at the block boundary would not compare
    // equal.
    for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<char>(i * 7);
    const std::string z = Pngschreiber::Zlib(daten);
    // Two header bytes, five bytes before each block's data (flag, length, complement of the
    // length), the data, and a four-byte checksum.
    ASSERT_EQ(z.size(), 2 + 2 * 5 + daten.size() + 4);
    // A zlib header read as a big-endian number must be divisible by 31: 0x7801 = 31 * 991.
    EXPECT_EQ((static_cast<unsigned char>(z[0]) * 256 + static_cast<unsigned char>(z[1])) % 31, 0);
    EXPECT_EQ(z[2], '\x00');
    // The length is passed explicitly because the literal contains zero bytes.
    EXPECT_EQ(z.substr(3, 4), std::string("\xff\xff\x00\x00", 4));
    EXPECT_EQ(z.substr(7, 65535), daten.substr(0, 65535));
    const std::size_t zweiter = 7 + 65535;
    EXPECT_EQ(z[zweiter], '\x01');
    const std::size_t rest = 70000 - 65535;
    // Block lengths are stored low byte first, unlike the checksum at the end: 4465 = 0x1171 is
    // stored as 71 11.
    EXPECT_EQ(static_cast<unsigned char>(z[zweiter + 1]) +
                  256 * static_cast<unsigned char>(z[zweiter + 2]),
              rest);
    EXPECT_EQ(static_cast<unsigned char>(z[zweiter + 3]) +
                  256 * static_cast<unsigned char>(z[zweiter + 4]),
              0xFFFF - rest);
    EXPECT_EQ(gross32(z, z.size() - 4), Pngschreiber::Adler32(daten));
    // No data still makes one final, empty block.
    EXPECT_EQ(Pngschreiber::Zlib(""),
              std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
}

TEST(Brettbild, PngAbschnitteUndZeilen) {
    const std::string png = beispielbild().Png();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Walk the chunks: each one's CRC covers its type and data.
    std::size_t i = 8;
    std::string typen, idat;
    // 12 bytes is the smallest chunk: length, type and CRC with no data.
    while (i + 12 <= png.size()) {
        const std::uint32_t laenge = gross32(png, i);
        // The length comes from the file itself, so it is checked before anything is read at an
        // offset that depends on it.
        ASSERT_LE(i + 12 + laenge, png.size());
        const std::string typ = png.substr(i + 4, 4);
        EXPECT_EQ(gross32(png, i + 8 + laenge), Pngschreiber::Crc32(png.substr(i + 4, 4 + laenge)))
            << typ;
        if (typ == "IHDR") {
            // 400 x 500, bit depth 1, grey, compression, filter and interlace 0.
            EXPECT_EQ(png.substr(i + 8, laenge),
                      std::string("\0\0\x01\x90\0\0\x01\xf4\x01\0\0\0\0", 13));
        }
        if (typ == "IDAT") idat += png.substr(i + 8, laenge);
        typen += typ + " ";
        i += 12 + laenge;
    }
    // The walk must end exactly at the end of the file, with no bytes left over.
    EXPECT_EQ(i, png.size());
    EXPECT_EQ(typen, "IHDR IDAT IEND ");
    // One stored block of 500 rows, each a filter byte 0 and 50 bytes, 0 bits for black.
    const std::size_t roh = 500 * 51;
    // 500 * 51 = 25500 bytes stay under the 65535 a stored block can hold, hence a single
    // five-byte block header.
    ASSERT_EQ(idat.size(), 2 + 5 + roh + 4);
    const std::string zeilen = idat.substr(7, roh);
    EXPECT_EQ(zeilen[0], '\0');
    EXPECT_EQ(static_cast<unsigned char>(zeilen[1]), 0x7F);
    // Colours are inverted compared with PBM: pixel 9 clears bit 0x40, and 0xFF becomes 0xBF.
    EXPECT_EQ(static_cast<unsigned char>(zeilen[2]), 0xBF);
    EXPECT_EQ(static_cast<unsigned char>(zeilen[3]), 0xFF);
    // Byte 50 of the row is the last one, since the filter byte takes index 0. Pixel 399 clears
    // its lowest bit.
    EXPECT_EQ(static_cast<unsigned char>(zeilen[499 * 51 + 50]), 0xFE);
    // The checksum covers the uncompressed rows, filter bytes included.
    EXPECT_EQ(gross32(idat, idat.size() - 4), Pngschreiber::Adler32(zeilen));
}

TEST(Brettbild, SpeichernUndFehlerAlsWert) {
    const Brettbild bild = beispielbild();
    const std::string ort = ::testing::TempDir() + "brettbild_test";
    EXPECT_TRUE(bild.SpeichereAlsPbm(ort + ".pbm"));
    EXPECT_TRUE(bild.SpeichereAlsPng(ort + ".png"));
    EXPECT_EQ(lesen(ort + ".pbm"), bild.Pbm());
    EXPECT_EQ(lesen(ort + ".png"), bild.Png());
    std::remove((ort + ".pbm").c_str());
    std::remove((ort + ".png").c_str());
    // The directory does not exist, and saving must report that by returning false.
    EXPECT_FALSE(bild.SpeichereAlsPng(ort + "-fehlt/bild.png"));
    EXPECT_FALSE(bild.SpeichereAlsPbm(""));
    // A device that takes nothing: the write fails and says so.
    EXPECT_FALSE(bild.SpeichereAlsPng("/dev/full"));
}

TEST(Brettbild, EinSchnappschuss) {
    auto pult = NewZeichenpultOhneFenster();
    pult->NeuerPunkt(5, 5);
    // The picture is taken between the two points, so the later one must show only in a newly
    // fetched picture.
    const Brettbild vorher = pult->GetBild();
    pult->NeuerPunkt(6, 6);
    EXPECT_FALSE(vorher.IstSchwarz(6, 6));
    EXPECT_TRUE(pult->GetBild().IstSchwarz(6, 6));
    // Comparing the whole matrix with one built by hand also rules out changes away from (6, 6).
    EXPECT_EQ(vorher.GetMatrix(), [] {
        Matrix m = NewMatrix();
        m.setzePunkt(5, 5);
        return m;
    }());
}
