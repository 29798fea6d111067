// Reads fuzzer-chosen bytes as integers, once as one text with AlsInteger and once line by line
// through a pipe with LeseInteger, and holds the results against a parse written another way:
// check the form, drop leading zeros and compare the digits as text with the range's ends.

#include <konsole/Konsole.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Konsolenzugang.h"

namespace {

std::int64_t erwarteteZahl(std::string_view s) {
    bool negativ = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    const std::size_t erste = s.find_first_not_of('0');
    const std::string_view ziffern = erste == std::string_view::npos ? "0" : s.substr(erste);
    const std::string_view grenze = negativ ? "2147483648" : "2147483647";
    // Without leading zeros, more digits mean a larger value; as many digits compare as text.
    if (ziffern.size() > grenze.size() || (ziffern.size() == grenze.size() && ziffern > grenze)) {
        return -1;
    }
    std::int64_t wert = 0;
    for (const char c : ziffern) wert = wert * 10 + (c - '0');
    return negativ ? -wert : wert;
}

void pruefe(std::int64_t ist, std::int64_t soll, const char* wie, std::string_view text) {
    if (ist == soll) return;
    std::fprintf(stderr, "%s: %lld statt %lld fuer %zu Bytes: ", wie, static_cast<long long>(ist),
                 static_cast<long long>(soll), text.size());
    for (const char c : text.substr(0, 80)) std::fprintf(stderr, "%02x ", c & 0xFF);
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    pruefe(konsole::AlsInteger(text), erwarteteZahl(text), "AlsInteger", text);

    // Less than a pipe holds, so one write takes it all and nothing waits for the reader.
    if (groesse >= 60000) return 0;
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    if (groesse > 0 && ::write(fds[1], daten, groesse) != static_cast<ssize_t>(groesse)) {
        std::abort();
    }
    ::close(fds[1]);
    konsole::SetzeEingabe(fds[0]);
    const konsole::Konsole k = konsole::New();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view zeile = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        pruefe(k.LeseInteger(), erwarteteZahl(zeile), "LeseInteger", zeile);
    }
    // The end of the input reads as an empty line.
    pruefe(k.LeseInteger(), -1, "LeseInteger am Ende", "");
    konsole::SetzeEingabe(0);
    ::close(fds[0]);
    return 0;
}
