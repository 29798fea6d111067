#pragma once

// What the console reader needs of the system beside read and write, one source per platform
// (posix/Plattform.cpp, windows/Plattform.cpp), which the build chooses.

#include <cstddef>

namespace konsole::plattform {

// Whether fd is a console whose end of input (Ctrl+Z at the start of a line) the reader must
// find itself; a terminal on POSIX reports it as a read of nothing.
bool IstKonsole(int fd);

// Standard input and output carry bytes unchanged from here on.
void BinaerModus();

// Whether errno `fehler` says that a descriptor that does not wait by itself is not ready.
bool NichtBereit(int fehler);

// Waits until fd can be read (or written); a hang-up or an error also ends the wait, and the next
// call on fd reports it. False when there is nothing to wait for or the wait itself fails.
bool Warten(int fd, bool schreiben);

// While it lives, a write of the calling thread to a pipe whose reader has gone raises no signal
// that would end the process; the write fails instead.
class OhneSigpipe {
public:
    OhneSigpipe();
    ~OhneSigpipe();
    OhneSigpipe(const OhneSigpipe&) = delete;
    OhneSigpipe& operator=(const OhneSigpipe&) = delete;

    // Takes back the signal that a failed write raised, so that it is not delivered later.
    void Verwerfen();

private:
    // The platform's state: the signal masks on POSIX, nothing on Windows.
    alignas(std::max_align_t) unsigned char zustand[320];
};

}  // namespace konsole::plattform
