#pragma once

// What the console reader needs of a POSIX system beside read(2) and write(2): waiting on a
// descriptor that does not wait by itself, and writes that raise no SIGPIPE. Included by
// Konsole.cpp alone; the build picks this folder or windows/.

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace konsole {

namespace {

// A terminal reports the end of the input (Ctrl+D) as a read of nothing.
bool istKonsole(int) { return false; }

// Standard input and output carry bytes unchanged already.
void binaerModus() {}

// A descriptor inherited with O_NONBLOCK answers EAGAIN where a blocking one would wait.
bool nichtBereit(int fehler) { return fehler == EAGAIN || fehler == EWOULDBLOCK; }

// Waits until fd can be read (or written); a hang-up or an error also ends the wait, and the next
// call on fd reports it. False only when the wait itself fails.
bool warten(int fd, bool schreiben) {
    pollfd p{};
    p.fd = fd;
    p.events = schreiben ? POLLOUT : POLLIN;
    for (;;) {
        if (::poll(&p, 1, -1) > 0) return true;
        if (errno != EINTR && errno != EAGAIN) return false;
    }
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the process; the
// console's output fails quietly instead. Only the calling thread's mask changes, and only while
// it writes, so the program's own handling of SIGPIPE stays as it was everywhere else (and in
// every process it starts).
class OhneSigpipe {
public:
    OhneSigpipe() {
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &vorher);
        sigset_t anhaengig;
        sigemptyset(&anhaengig);
        sigpending(&anhaengig);
        schonAnhaengig = sigismember(&anhaengig, SIGPIPE) == 1;
    }
    OhneSigpipe(const OhneSigpipe&) = delete;
    OhneSigpipe& operator=(const OhneSigpipe&) = delete;

    // Takes back the SIGPIPE that a failed write raised, so that it is not delivered once the
    // mask is restored. A SIGPIPE that was already pending belongs to someone else and stays.
    void Verwerfen() {
        if (schonAnhaengig) return;
        const timespec sofort{};
        while (sigtimedwait(&pipe, nullptr, &sofort) < 0 && errno == EINTR) {
        }
    }

    ~OhneSigpipe() { pthread_sigmask(SIG_SETMASK, &vorher, nullptr); }

private:
    sigset_t pipe{};
    sigset_t vorher{};
    bool schonAnhaengig = false;
};

}  // namespace

}  // namespace konsole
