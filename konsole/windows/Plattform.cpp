// What the console reader needs of Windows beside read and write: whether a descriptor is a
// console, and standard streams that carry bytes unchanged. Its descriptors wait by themselves,
// and a write to a pipe whose reader has gone raises no signal.

#include "Plattform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace konsole::plattform {

// A console hands over the typed line as it stands, where the C runtime's text mode would end
// the input at a Ctrl+Z; pipes and files carry bytes that are data.
bool IstKonsole(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD modus = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &modus);
}

// Switches standard input and output from the C runtime's text mode to binary.
void BinaerModus() {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
}

bool NichtBereit(int) { return false; }
bool Warten(int, bool) { return false; }

// Standard output's file handle under Windows needs no guard against a reader that has gone.
OhneSigpipe::OhneSigpipe() : zustand{} {}
OhneSigpipe::~OhneSigpipe() = default;
void OhneSigpipe::Verwerfen() {}

}  // namespace konsole::plattform
