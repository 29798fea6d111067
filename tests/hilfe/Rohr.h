#pragma once

#include <fcntl.h>
#include <konsole/Konsole.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

#include "Konsolenzugang.h"

// Writes every byte, whatever the pipe takes at a time; stops when the reader has gone.
inline void SchreibeAlles(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k <= 0) return;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
}

// Feeds text to the shared console input through a real pipe. A thread of its own writes it in
// pieces of the given size, pausing between them, and then closes the pipe: the end of input.
class Eingabe {
public:
    explicit Eingabe(std::string text, std::size_t stueck = std::size_t{1} << 20,
                     std::chrono::microseconds pause = std::chrono::microseconds{0})
        : text_(std::move(text)) {
        // A test that stops reading early must not be killed by its own writer.
        std::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        lesen_ = fds[0];
        schreiben_ = fds[1];
        konsole::SetzeEingabe(lesen_);
        schreiber_ = std::thread([this, stueck, pause] {
            for (std::size_t i = 0; i < text_.size(); i += stueck) {
                if (i > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
                SchreibeAlles(schreiben_, text_.data() + i, std::min(stueck, text_.size() - i));
            }
            ::close(schreiben_);
        });
    }
    Eingabe(const Eingabe&) = delete;
    Eingabe& operator=(const Eingabe&) = delete;

    ~Eingabe() {
        konsole::SetzeEingabe(0);
        ::close(lesen_);
        schreiber_.join();
    }

private:
    std::string text_;
    int lesen_ = -1;
    int schreiben_ = -1;
    std::thread schreiber_;
};

// Collects everything the consoles write, through a real pipe, until Text() is asked for.
class Ausgabe {
public:
    Ausgabe() {
        std::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        lesen_ = fds[0];
        schreiben_ = fds[1];
        konsole::SetzeAusgabe(schreiben_);
        leser_ = std::thread([this] {
            char puffer[4096];
            for (;;) {
                const ssize_t n = ::read(lesen_, puffer, sizeof puffer);
                if (n <= 0) break;
                text_.append(puffer, static_cast<std::size_t>(n));
            }
        });
    }
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    // Everything written so far; the consoles write to standard output again afterwards.
    const std::string& Text() {
        if (leser_.joinable()) {
            konsole::SetzeAusgabe(1);
            ::close(schreiben_);
            leser_.join();
            ::close(lesen_);
        }
        return text_;
    }

    ~Ausgabe() { Text(); }

private:
    std::string text_;
    int lesen_ = -1;
    int schreiben_ = -1;
    std::thread leser_;
};
