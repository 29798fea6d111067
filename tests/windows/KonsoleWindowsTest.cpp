// The console reader on Windows, whose C runtime opens standard input and output in text mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <konsole/Konsole.h>

#include <string>
#include <thread>

#include "Rohr.h"

namespace {

// _setmode answers the mode it replaces. Linking the reader leaves the C runtime's text mode
// alone, so a program that reads with std::cin keeps it; SetzeBinaermodus switches both
// standard streams, so that "\n" is written as one byte and "\r" and Ctrl+Z reach the reader.
TEST(KonsoleWindows, BinaermodusNurAufVerlangen) {
    EXPECT_EQ(_setmode(0, _O_TEXT), _O_TEXT);
    EXPECT_EQ(_setmode(1, _O_TEXT), _O_TEXT);
    konsole::SetzeBinaermodus();
    EXPECT_EQ(_setmode(0, _O_BINARY), _O_BINARY);
    EXPECT_EQ(_setmode(1, _O_BINARY), _O_BINARY);
}

// Line ends as the reader sees them through a byte pipe: "\r\n" and "\n" end a line, a "\r"
// elsewhere and Ctrl+Z are ordinary bytes, also at the start of a line (only a console ends
// its input there).
TEST(KonsoleWindows, ZeilenendenUndSteuerzeichen) {
    Eingabe ein(
        "a\r\nb\n\rc\r\r\nd\x1a"
        "e\n\x1a\r\nletzte\r");
    const konsole::Konsole io = konsole::New();
    EXPECT_EQ(io.LeseString(), "a");
    EXPECT_EQ(io.LeseString(), "b");
    EXPECT_EQ(io.LeseString(), "\rc\r");
    EXPECT_EQ(io.LeseString(),
              "d\x1a"
              "e");
    EXPECT_EQ(io.LeseString(), "\x1a");
    EXPECT_EQ(io.LeseString(), "letzte");
    EXPECT_EQ(io.LeseString(), "");
}

TEST(KonsoleWindows, ZahlenMitWindowsZeilenenden) {
    Eingabe ein("42\r\n-7\r\n 1\r\n10\r\r\n");
    const konsole::Konsole io = konsole::New();
    EXPECT_EQ(io.LeseInteger(), 42);
    EXPECT_EQ(io.LeseInteger(), -7);
    EXPECT_EQ(io.LeseInteger(), -1);
    EXPECT_EQ(io.LeseInteger(), -1);
    EXPECT_EQ(io.LeseInteger(), -1);
}

TEST(KonsoleWindows, AusgabeUnveraendert) {
    Ausgabe aus;
    konsole::New().Ausgeben("Was machen?\n (0) nix\r\n\x1a");
    EXPECT_EQ(aus.Text(), "Was machen?\n (0) nix\r\n\x1a");
}

// The longest line and one byte more, with a Windows line end.
TEST(KonsoleWindows, LangeZeilen) {
    const std::string x(konsole::MaxZeile - 1, 'x');
    Eingabe ein(x + "\r\n" + x + "yz\r\nrest\n");
    const konsole::Konsole io = konsole::New();
    EXPECT_EQ(io.LeseString(), x);
    EXPECT_EQ(io.LeseString(), "");
    EXPECT_EQ(io.LeseString(), "");
    EXPECT_EQ(io.LeseString(), "rest");
}

}  // namespace
