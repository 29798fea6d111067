// Reads the picture on the Windows clipboard (CF_DIB) and writes it as a binary PPM, for
// programm_test.sh to compare with the board through the picture checker. The clipboard holds
// the board's pixels without the window's frame; the checker expects the frame, so it is drawn
// in along the picture's edge.
//
// Usage: ablage_abfrage DATEI.ppm     prints "bild BREITE HOEHE BITS" on success
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The clipboard may be held by the program that just wrote it; a short wait frees it.
bool ablageOeffnen() {
    for (int versuch = 0; versuch < 50; ++versuch) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(100);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (!ablageOeffnen()) {
        std::printf("the clipboard cannot be opened\n");
        return 1;
    }
    const HANDLE daten = GetClipboardData(CF_DIB);
    const auto* kopf =
        daten != nullptr ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(daten)) : nullptr;
    if (kopf == nullptr) {
        std::printf("the clipboard holds no picture\n");
        CloseClipboard();
        return 1;
    }
    const SIZE_T groesse = GlobalSize(daten);
    const int breite = kopf->biWidth;
    const int hoehe = kopf->biHeight < 0 ? -kopf->biHeight : kopf->biHeight;
    const bool vonOben = kopf->biHeight < 0;
    const int bits = kopf->biBitCount;
    const auto* anfang = reinterpret_cast<const unsigned char*>(kopf);
    std::size_t versatz = kopf->biSize;
    if (kopf->biCompression == BI_BITFIELDS && kopf->biSize == sizeof(BITMAPINFOHEADER))
        versatz += 3 * sizeof(DWORD);
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(anfang + versatz);
    if (bits <= 8)
        versatz += sizeof(RGBQUAD) * (kopf->biClrUsed != 0 ? kopf->biClrUsed : 1u << bits);
    const std::size_t zeile = (static_cast<std::size_t>(breite) * bits + 31) / 32 * 4;
    const bool lesbar = breite > 0 && hoehe > 0 && breite <= 10000 && hoehe <= 10000 &&
                        (bits == 8 || bits == 24 || bits == 32) &&
                        (kopf->biCompression == BI_RGB || kopf->biCompression == BI_BITFIELDS) &&
                        versatz + zeile * static_cast<std::size_t>(hoehe) <= groesse;
    if (!lesbar) {
        std::printf("a picture this program cannot read: %d x %d, %d bits, compression %lu\n",
                    breite, hoehe, bits, static_cast<unsigned long>(kopf->biCompression));
        GlobalUnlock(daten);
        CloseClipboard();
        return 1;
    }

    std::vector<unsigned char> rgb(static_cast<std::size_t>(breite) * hoehe * 3);
    for (int y = 0; y < hoehe; ++y) {
        const unsigned char* quelle =
            anfang + versatz + zeile * static_cast<std::size_t>(vonOben ? y : hoehe - 1 - y);
        for (int x = 0; x < breite; ++x) {
            unsigned char* ziel = &rgb[(static_cast<std::size_t>(y) * breite + x) * 3];
            if (bits == 8) {
                const RGBQUAD& farbe = palette[quelle[x]];
                ziel[0] = farbe.rgbRed;
                ziel[1] = farbe.rgbGreen;
                ziel[2] = farbe.rgbBlue;
            } else {
                const unsigned char* p = quelle + static_cast<std::size_t>(x) * (bits / 8);
                ziel[0] = p[2];
                ziel[1] = p[1];
                ziel[2] = p[0];
            }
            if (x == 0 || y == 0 || x == breite - 1 || y == hoehe - 1)
                ziel[0] = ziel[1] = ziel[2] = 0;
        }
    }
    GlobalUnlock(daten);
    CloseClipboard();

    std::FILE* datei = std::fopen(argv[1], "wb");
    if (datei == nullptr) return 1;
    std::fprintf(datei, "P6\n%d %d\n255\n", breite, hoehe);
    std::fwrite(rgb.data(), 1, rgb.size(), datei);
    std::fclose(datei);
    std::printf("bild %d %d %d\n", breite, hoehe, bits);
    return 0;
}
