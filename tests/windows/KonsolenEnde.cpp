// Reads three lines through the console reader, as the dialog reads its input, and writes what
// each read returned to the file named by the first argument: one line per read, the bytes
// below 0x20 written as \xNN. konsole_ende_test.sh runs it in a Windows console and over a pipe.
#include <konsole/Konsole.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    konsole::SetzeBinaermodus();
    std::FILE* datei = std::fopen(argv[1], "wb");
    if (datei == nullptr) return 1;
    const konsole::Konsole io = konsole::New();
    for (int i = 0; i < 3; ++i) {
        std::string zeile;
        for (const char c : io.LeseString()) {
            if (static_cast<unsigned char>(c) < 0x20) {
                char maskiert[8];
                std::snprintf(maskiert, sizeof maskiert, "\\x%02x", static_cast<unsigned char>(c));
                zeile += maskiert;
            } else {
                zeile += c;
            }
        }
        std::fprintf(datei, "%s\n", zeile.c_str());
        std::fflush(datei);
    }
    std::fclose(datei);
    return 0;
}
