#include <konsole/Konsole.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "Konsolenzugang.h"
#include "Plattform.h"

namespace konsole {

namespace {

// The one input buffer that every Konsole reads through. It holds at most one longest line and
// its "\n", so no input, however long its lines, makes it grow.
struct Puffer {
    std::mutex mutex;
    int fd = 0;
    std::vector<char> daten = std::vector<char>(MaxZeile + 1);
    // The unread bytes are daten[anfang, ende); the first geprueft of them hold no "\n".
    std::size_t anfang = 0;
    std::size_t ende = 0;
    std::size_t geprueft = 0;
    // Set once a read found the end of the input or failed. A terminal reports the end (Ctrl+D)
    // to one read only and then waits for more; the end must last for every later read.
    bool zuEnde = false;
    // Whether daten[anfang] is the first byte of a line, not the rest of one too long to return.
    bool zeilenanfang = true;
    // Whether fd is a console, asked once per input.
    std::optional<bool> konsole;
};

// Made once and never destroyed: a worker thread may still wait in a read when main returns.
Puffer& puffer() {
    static Puffer* const p = new Puffer();
    return *p;
}

std::atomic<int> ausgabeFd{1};

// One read(2), repeated when a signal interrupts it and, on a descriptor that does not wait by
// itself, once data has arrived; an error counts as the end of the input.
std::size_t lesen(int fd, char* ziel, std::size_t anzahl) {
    for (;;) {
        const ssize_t n = ::read(fd, ziel, anzahl);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (plattform::NichtBereit(errno) && plattform::Warten(fd, false)) continue;
        return 0;
    }
}

// On a Windows console a line that begins with Ctrl+Z ends the input, as it would in the C
// runtime's text mode; the rest of that line and anything typed after it are dropped.
constexpr char dateiende = '\x1a';

bool endetEingabe(Puffer& b) {
    if (!b.zeilenanfang || b.ende == b.anfang || b.daten[b.anfang] != dateiende) return false;
    if (!b.konsole) b.konsole = plattform::IstKonsole(b.fd);
    return *b.konsole;
}

std::string ohneWagenruecklauf(const char* anfang, std::size_t laenge) {
    if (laenge > 0 && anfang[laenge - 1] == '\r') --laenge;
    return std::string(anfang, laenge);
}

}  // namespace

void Konsole::Ausgeben(std::string_view s) const {
    const int fd = ausgabeFd.load();
    const char* p = s.data();
    std::size_t rest = s.size();
    plattform::OhneSigpipe schutz;
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && plattform::NichtBereit(errno) && plattform::Warten(fd, true)) continue;
        if (n < 0 && errno == EPIPE) schutz.Verwerfen();
        // An output that takes nothing more can never take the rest either.
        if (n <= 0) return;
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
}

std::string Konsole::LeseString() const {
    Puffer& b = puffer();
    std::lock_guard<std::mutex> sperre(b.mutex);
    for (;;) {
        if (endetEingabe(b)) {
            b.zuEnde = true;
            b.anfang = b.ende = b.geprueft = 0;
            return "";
        }
        const char* anfang = b.daten.data() + b.anfang;
        const std::size_t vorhanden = b.ende - b.anfang;
        const void* zeilenende = std::memchr(anfang + b.geprueft, '\n', vorhanden - b.geprueft);
        if (zeilenende != nullptr) {
            // The buffer holds at most MaxZeile + 1 bytes, so at most MaxZeile precede this "\n".
            const auto laenge =
                static_cast<std::size_t>(static_cast<const char*>(zeilenende) - anfang);
            std::string zeile = ohneWagenruecklauf(anfang, laenge);
            b.anfang += laenge + 1;
            b.geprueft = 0;
            b.zeilenanfang = true;
            return zeile;
        }
        b.geprueft = vorhanden;
        if (vorhanden == b.daten.size()) {
            // Too long for a line: its first MaxZeile + 1 bytes go, the next read gets the rest.
            b.anfang = b.ende = b.geprueft = 0;
            b.zeilenanfang = false;
            return "";
        }
        if (b.anfang > 0) {
            std::memmove(b.daten.data(), anfang, vorhanden);
            b.anfang = 0;
            b.ende = vorhanden;
        }
        const std::size_t n =
            b.zuEnde ? 0 : lesen(b.fd, b.daten.data() + b.ende, b.daten.size() - b.ende);
        if (n == 0) {
            b.zuEnde = true;
            // The input has ended: what is left is its last line, cut short.
            std::string zeile = ohneWagenruecklauf(b.daten.data(), vorhanden);
            b.anfang = b.ende = b.geprueft = 0;
            b.zeilenanfang = true;
            return zeile;
        }
        b.ende += n;
    }
}

std::int64_t Konsole::LeseInteger() const { return AlsInteger(LeseString()); }

Konsole New() { return Konsole{}; }

std::int64_t AlsInteger(std::string_view text) {
    std::size_t i = 0;
    bool negativ = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negativ = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return -1;
    constexpr std::int64_t grenze = std::int64_t{1} << 31;
    std::int64_t wert = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        wert = wert * 10 + (c - '0');
        // Stopping here keeps any number of digits from overflowing.
        if (wert > grenze) return -1;
    }
    if (negativ) return -wert;
    return wert < grenze ? wert : -1;
}

void SetzeEingabe(int fd) {
    Puffer& b = puffer();
    std::lock_guard<std::mutex> sperre(b.mutex);
    b.fd = fd;
    b.anfang = b.ende = b.geprueft = 0;
    b.zuEnde = false;
    b.zeilenanfang = true;
    b.konsole.reset();
}

void SetzeBinaermodus() { plattform::BinaerModus(); }

void SetzeAusgabe(int fd) { ausgabeFd.store(fd); }

std::size_t PufferKapazitaet() {
    Puffer& b = puffer();
    std::lock_guard<std::mutex> sperre(b.mutex);
    return b.daten.capacity();
}

}  // namespace konsole
