// Reads a program's resources the way Windows reads them and prints them, for
// ressourcen_test.sh to compare with what the project puts in:
//
//   version A.B.C.D          the fixed file version
//   NAME WERT                the version strings (German, Unicode), one line each
//   manifest                 then the application manifest, as it stands
//   symbol N                 then the icon at N x N pixels, one line per row: "#" black,
//                            "." white, "-" grey, " " transparent, "?" any other colour
//
// Usage: ressourcen_abfrage PROGRAMM
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Converts UTF-8 to UTF-16 in two calls: the first only measures, the second fills the buffer. A
// length of -1 makes the count include the terminating zero, which the resize drops again: "ab"
// gives n = 3 and a string of 2. If the conversion fails, n is 0 and the one-character buffer
// shrinks to an empty string.
std::wstring breit(const char* text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring ergebnis(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, ergebnis.data(), n);
    ergebnis.resize(ergebnis.size() - 1);
    return ergebnis;
}

// Fails only when the version block or its fixed part cannot be read; a missing string just leaves
// its line out of the output. The pointers VerQueryValueW hands back point into daten, so they are
// valid only while that buffer lives.
bool versionAusgeben(const std::wstring& pfad) {
    DWORD griff = 0;
    const DWORD groesse = GetFileVersionInfoSizeW(pfad.c_str(), &griff);
    if (groesse == 0) return false;
    std::vector<char> daten(groesse);
    if (!GetFileVersionInfoW(pfad.c_str(), 0, groesse, daten.data())) return false;
    VS_FIXEDFILEINFO* fest = nullptr;
    UINT laenge = 0;
    if (!VerQueryValueW(daten.data(), L"\\", reinterpret_cast<void**>(&fest), &laenge) ||
        fest == nullptr)
        return false;
    // Each DWORD packs two numbers, the high word first: 0x00010002 and 0x00030004 print as
    // 1.2.3.4.
    std::printf("version %u.%u.%u.%u\n", unsigned{HIWORD(fest->dwFileVersionMS)},
                unsigned{LOWORD(fest->dwFileVersionMS)}, unsigned{HIWORD(fest->dwFileVersionLS)},
                unsigned{LOWORD(fest->dwFileVersionLS)});
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        // The block's name is language and code page in hexadecimal: 0407 is German, 04B0 is 1200,
        // Unicode. Strings stored under another pair are not found.
        const std::wstring schluessel = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        wchar_t* wert = nullptr;
        if (VerQueryValueW(daten.data(), schluessel.c_str(), reinterpret_cast<void**>(&wert),
                           &laenge) &&
            wert != nullptr)
            std::printf("%ls %ls\n", name, wert);
    }
    return true;
}

bool manifestAusgeben(HMODULE programm) {
    HRSRC quelle = FindResourceW(programm, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (quelle == nullptr) return false;
    const DWORD groesse = SizeofResource(programm, quelle);
    const HGLOBAL daten = LoadResource(programm, quelle);
    const void* text = daten != nullptr ? LockResource(daten) : nullptr;
    if (text == nullptr) return false;
    // The resource is not zero-terminated, so its size limits what is printed.
    std::printf("manifest\n%.*s\n", static_cast<int>(groesse), static_cast<const char*>(text));
    return true;
}

// Alpha is tested first: a wholly transparent pixel is blank whatever its colour bytes hold, and a
// partly transparent one is "?" even if it is black or white.
char zeichen(const unsigned char* bgra) {
    if (bgra[3] == 0) return ' ';
    if (bgra[3] != 255) return '?';
    const int b = bgra[0], g = bgra[1], r = bgra[2];
    if (r == 0 && g == 0 && b == 0) return '#';
    if (r == 255 && g == 255 && b == 255) return '.';
    if (r == 192 && g == 192 && b == 192) return '-';
    return '?';
}

bool symbolAusgeben(HMODULE programm, int groesse) {
    const auto symbol = static_cast<HICON>(
        LoadImageW(programm, MAKEINTRESOURCEW(1), IMAGE_ICON, groesse, groesse, 0));
    if (symbol == nullptr) return false;
    ICONINFO info{};
    if (!GetIconInfo(symbol, &info)) return false;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = groesse;
    format.bmiHeader.biHeight = -groesse;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so pixel (x, y) starts at (y * groesse + x) *
    // 4; 32 x 32 takes 4096 bytes.
    std::vector<unsigned char> pixel(static_cast<std::size_t>(groesse) * groesse * 4);
    HDC dc = GetDC(nullptr);
    const int zeilen = GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(groesse), pixel.data(),
                                 &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // GetIconInfo creates both bitmaps for the caller, who must delete them as well as the icon.
    // The row count is checked only afterwards, so a failed read releases them too.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(symbol);
    if (zeilen != groesse) return false;
    std::printf("symbol %d\n", groesse);
    for (int y = 0; y < groesse; ++y) {
        std::string zeile;
        for (int x = 0; x < groesse; ++x)
            zeile += zeichen(&pixel[(static_cast<std::size_t>(y) * groesse + x) * 4]);
        std::printf("%s\n", zeile.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::wstring pfad = breit(argv[1]);
    // Loaded as data, the program is not run and its imports are not resolved; the handle serves
    // only to find resources.
    const HMODULE programm = LoadLibraryExW(
        pfad.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (programm == nullptr) {
        std::printf("cannot open %s\n", argv[1]);
        return 1;
    }
    bool gut = versionAusgeben(pfad);
    // The call stands left of && so that it runs even after an earlier part has failed: the output
    // then still holds the parts that can be read, and the exit status is 1.
    gut = manifestAusgeben(programm) && gut;
    gut = symbolAusgeben(programm, 32) && gut;
    gut = symbolAusgeben(programm, 16) && gut;
    return gut ? 0 : 1;
}
