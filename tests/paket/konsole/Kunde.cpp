// Reads two numbers and a line through the console reader and writes what it read.
#include <konsole/Konsole.h>

#include <string>

int main() {
    const konsole::Konsole io = konsole::New();
    const std::int64_t a = io.LeseInteger();
    const std::int64_t b = io.LeseInteger();
    const std::string zeile = io.LeseString();
    io.Ausgeben("Summe " + std::to_string(a + b) + "\n[" + zeile + "]\n");
    io.Ausgeben("danach [" + io.LeseString() + "]\n");
    return 0;
}
