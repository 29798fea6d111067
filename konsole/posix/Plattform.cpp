// What the console reader needs of a POSIX system beside read(2) and write(2): waiting on a
// descriptor that does not wait by itself, and writes that raise no SIGPIPE.

#include "Plattform.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>

namespace konsole::plattform {

// A terminal reports the end of the input (Ctrl+D) as a read of nothing.
bool IstKonsole(int) { return false; }

// Standard input and output carry bytes unchanged already.
void BinaerModus() {}

// A descriptor inherited with O_NONBLOCK answers EAGAIN where a blocking one would wait.
bool NichtBereit(int fehler) { return fehler == EAGAIN || fehler == EWOULDBLOCK; }

bool Warten(int fd, bool schreiben) {
    pollfd p{};
    p.fd = fd;
    p.events = schreiben ? POLLOUT : POLLIN;
    for (;;) {
        if (::poll(&p, 1, -1) > 0) return true;
        if (errno != EINTR && errno != EAGAIN) return false;
    }
}

namespace {
// Only the calling thread's mask changes, and only while it writes, so the program's own handling
// of SIGPIPE stays as it was everywhere else (and in every process it starts).
struct Masken {
    sigset_t pipe{};
    sigset_t vorher{};
    bool schonAnhaengig = false;
};
}  // namespace

OhneSigpipe::OhneSigpipe() {
    static_assert(sizeof(Masken) <= sizeof(zustand) &&
                  alignof(Masken) <= alignof(std::max_align_t));
    auto* m = new (zustand) Masken;
    sigemptyset(&m->pipe);
    sigaddset(&m->pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &m->pipe, &m->vorher);
    sigset_t anhaengig;
    sigemptyset(&anhaengig);
    sigpending(&anhaengig);
    m->schonAnhaengig = sigismember(&anhaengig, SIGPIPE) == 1;
}

// A SIGPIPE that was already pending belongs to someone else and stays.
void OhneSigpipe::Verwerfen() {
    auto* m = std::launder(reinterpret_cast<Masken*>(zustand));
    if (m->schonAnhaengig) return;
    const timespec sofort{};
    while (sigtimedwait(&m->pipe, nullptr, &sofort) < 0 && errno == EINTR) {
    }
}

OhneSigpipe::~OhneSigpipe() {
    auto* m = std::launder(reinterpret_cast<Masken*>(zustand));
    pthread_sigmask(SIG_SETMASK, &m->vorher, nullptr);
    m->~Masken();
}

}  // namespace konsole::plattform
