#pragma once

// What the console reader needs of Windows beside read and write: standard streams that carry
// bytes unchanged. Its descriptors wait by themselves, and a write to a pipe whose reader has gone
// raises no signal. Included by Konsole.cpp alone; the build picks this folder or posix/.

#include <fcntl.h>
#include <io.h>

namespace konsole {

namespace {

// The C runtime opens standard input and output in text mode, which writes every "\n" as "\r\n",
// drops a "\r" before "\n" and ends the input at a Ctrl+Z. Set before main runs, the streams
// carry bytes unchanged as on every other system; the reader drops a "\r" itself.
[[maybe_unused]] const bool binaerModus = [] {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    return true;
}();

bool nichtBereit(int) { return false; }
bool warten(int, bool) { return false; }

// Standard output's file handle under Windows needs no guard against a reader that has gone.
class OhneSigpipe {
public:
    void Verwerfen() {}
};

}  // namespace

}  // namespace konsole
