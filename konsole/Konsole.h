#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace konsole {

// The longest line LeseString returns; a longer one reads as "" and its rest comes next.
inline constexpr std::size_t MaxZeile = 65535;

// Kept for the reader's shape only: every Konsole reads through the one shared input buffer.
struct Eingabeleser {
    int Fd = 0;
    std::size_t Groesse = 4096;
};

// Line-based console input and output. All instances share one buffer over standard input, so
// input that arrived together with a line stays for the following reads of any instance.
class Konsole {
public:
    Eingabeleser Reader;

    // Writes s unchanged and unbuffered; nothing is added and nothing is interpreted. An output
    // that takes nothing more, such as a pipe whose reader has gone, fails quietly.
    void Ausgeben(std::string_view s) const;

    // The next line without its line end ("\n", or "\r\n"); "" when nothing is left to read.
    // Once the input has ended, on a terminal as well, every later read gives "". On a Windows
    // console a line that begins with Ctrl+Z ends the input; from pipes and files Ctrl+Z is a
    // byte like any other.
    std::string LeseString() const;

    // The next line as a base-10 integer in the 32-bit range; any other text gives -1.
    std::int64_t LeseInteger() const;
};

Konsole New();

// Windows: switches standard input and output from the C runtime's text mode to binary, so that
// "\n" is written as one byte and the reader gets the bytes as they arrived (it drops a "\r"
// before "\n" itself). For programs whose input all goes through Konsole; call it first in
// main. Elsewhere it does nothing.
void SetzeBinaermodus();

}  // namespace konsole
