// Feeds fuzzer-chosen bytes through a real pipe into the shared console reader, split into
// fuzzer-chosen pieces, and holds every line LeseString returns against a small model of the
// line rules computed from the whole input at once.
//
// Input: a byte whose low three bits give how many piece sizes follow (none: the whole input
// in one write), those sizes, then the bytes to read. In those bytes, 0xFF h l x stands for the
// byte x repeated h * 256 + l + 1 times (so 0xFF 0xFF 0xFE x is a run of 65,535), which lets a
// short input make lines of any length. The writer waits until the reader has taken each piece
// before it writes the next, so the pieces reach the reader as separate reads.

#include <fcntl.h>
#include <konsole/Konsole.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Konsolenzugang.h"

namespace {

// Longer inputs would only repeat what four longest lines already show, more slowly.
constexpr std::size_t hoechstensBytes = 4 * 65536 + 4096;
// After this many pieces the rest goes in one write, so that tiny pieces stay fast.
constexpr std::size_t hoechstensStuecke = 64;
// The input ends after this many "\n": each line is one more call, and many add nothing.
constexpr std::size_t hoechstensZeilen = 1024;

// The model: a line ends at "\n" and loses a "\r" right before it; more than 65,535 bytes
// before the "\n" (or before the end, for a last line without one) read as "" and drop the
// first 65,536 bytes, whose rest is read like a new line; at the end every read gives "".
std::vector<std::string> erwarteteZeilen(const std::string& s) {
    constexpr std::size_t laengste = 65535;
    std::vector<std::string> zeilen;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t nl = s.find('\n', pos);
        const bool beendet = nl != std::string::npos;
        const std::size_t laenge = (beendet ? nl : s.size()) - pos;
        if (laenge > laengste) {
            zeilen.emplace_back();
            pos += laengste + 1;
            continue;
        }
        std::string zeile = s.substr(pos, laenge);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        zeilen.push_back(std::move(zeile));
        pos = beendet ? nl + 1 : s.size();
    }
    zeilen.emplace_back();
    return zeilen;
}

std::size_t stueckgroesse(std::uint8_t v) {
    return v < 192 ? std::size_t{v} + 1 : std::size_t{v - 191u} * 4096;
}

std::string entpacke(const std::uint8_t* d, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n && s.size() < hoechstensBytes; ++i) {
        if (d[i] != 0xFF) {
            s.push_back(static_cast<char>(d[i]));
            continue;
        }
        const std::size_t h = i + 1 < n ? d[i + 1] : 0;
        const std::size_t l = i + 2 < n ? d[i + 2] : 0;
        const char x = i + 3 < n ? static_cast<char>(d[i + 3]) : 'a';
        const std::size_t anzahl = std::min(h * 256 + l + 1, hoechstensBytes - s.size());
        s.append(anzahl, x);
        i += 3;
    }
    std::size_t pos = 0;
    for (std::size_t zeilen = 0; zeilen < hoechstensZeilen && pos < s.size(); ++zeilen) {
        pos = s.find('\n', pos);
        if (pos == std::string::npos) return s;
        ++pos;
    }
    s.resize(pos);
    return s;
}

void fehler(const char* was, std::size_t zeile, const std::string& ist, const std::string& soll) {
    std::size_t gleich = 0;
    while (gleich < ist.size() && gleich < soll.size() && ist[gleich] == soll[gleich]) ++gleich;
    std::fprintf(stderr,
                 "%s: Lesen Nr. %zu gab %zu Bytes, erwartet %zu Bytes, gleich bis Byte %zu\n", was,
                 zeile, ist.size(), soll.size(), gleich);
    std::abort();
}

// Writes the input in its pieces and closes the pipe when the reader has taken everything.
// It gives up when told to stop, so a reader that stops early cannot make the run hang.
class Schreiber {
public:
    Schreiber(int lesen, int schreiben, const std::string& text, std::vector<std::size_t> stuecke)
        : lesen_(lesen),
          schreiben_(schreiben),
          text_(text),
          stuecke_(std::move(stuecke)),
          faden_([this] { laufen(); }) {}

    // True when the whole input went through the pipe and was read from it.
    bool beenden() {
        halt_.store(true);
        faden_.join();
        return fertig_;
    }

private:
    bool warteBisGelesen() {
        for (;;) {
            int offen = 0;
            if (::ioctl(lesen_, FIONREAD, &offen) != 0) return false;
            if (offen == 0) return true;
            if (halt_.load()) return false;
            sched_yield();
        }
    }

    bool schreibeAlles(const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t k = ::write(schreiben_, p, n);
            if (k > 0) {
                p += k;
                n -= static_cast<std::size_t>(k);
                continue;
            }
            if (k < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (halt_.load()) return false;
            pollfd pfd{schreiben_, POLLOUT, 0};
            (void)::poll(&pfd, 1, 1);
        }
        return true;
    }

    void laufen() {
        std::size_t pos = 0;
        for (std::size_t i = 0; pos < text_.size(); ++i) {
            const std::size_t groesse =
                i < hoechstensStuecke ? std::min(stuecke_[i % stuecke_.size()], text_.size() - pos)
                                      : text_.size() - pos;
            if (!schreibeAlles(text_.data() + pos, groesse) || !warteBisGelesen()) {
                ::close(schreiben_);
                return;
            }
            pos += groesse;
        }
        fertig_ = true;
        ::close(schreiben_);
    }

    int lesen_;
    int schreiben_;
    const std::string& text_;
    std::vector<std::size_t> stuecke_;
    std::atomic<bool> halt_{false};
    bool fertig_ = false;
    std::thread faden_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A reader that stops early must not kill the run through its writer.
    std::signal(SIGPIPE, SIG_IGN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const std::size_t anzahlStuecke = std::min<std::size_t>(daten[0] & 7, groesse - 1);
    std::vector<std::size_t> stuecke;
    for (std::size_t i = 0; i < anzahlStuecke; ++i) stuecke.push_back(stueckgroesse(daten[1 + i]));
    if (stuecke.empty()) stuecke.push_back(hoechstensBytes);
    const std::string text = entpacke(daten + 1 + anzahlStuecke, groesse - 1 - anzahlStuecke);
    const std::vector<std::string> soll = erwarteteZeilen(text);

    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    if (::fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) std::abort();
    konsole::SetzeEingabe(fds[0]);
    Schreiber schreiber(fds[0], fds[1], text, stuecke);

    // Two readers, used in turn, share one buffer: together they read the input once.
    const konsole::Konsole leser[2] = {konsole::New(), konsole::New()};
    for (std::size_t i = 0; i < soll.size(); ++i) {
        const std::string ist = leser[i % 2].LeseString();
        if (ist != soll[i]) fehler("Zeile anders als das Modell", i, ist, soll[i]);
    }
    // The end of the input stays the end.
    const std::string danach = leser[0].LeseString();
    if (!danach.empty()) fehler("Nach dem Ende noch gelesen", soll.size(), danach, "");

    const bool alles = schreiber.beenden();
    konsole::SetzeEingabe(0);
    ::close(fds[0]);
    if (!alles) {
        std::fprintf(stderr, "Die Eingabe wurde nicht ganz gelesen\n");
        std::abort();
    }
    if (konsole::PufferKapazitaet() != konsole::MaxZeile + 1) {
        std::fprintf(stderr, "Puffer gewachsen: %zu\n", konsole::PufferKapazitaet());
        std::abort();
    }
    return 0;
}
