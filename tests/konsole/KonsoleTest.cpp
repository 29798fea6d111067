#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <konsole/Konsole.h>
#include "Rohr.h"

namespace {

constexpr std::size_t grenze = konsole::MaxZeile;  // 65,535

std::string X(std::size_t n) { return std::string(n, 'x'); }

// A readable form of a line: runs of eight or more equal bytes become "x*65535", and "\r" and
// NUL are spelt out, so that a failing comparison stays short.
std::string Kurz(const std::string& s) {
    std::string k;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i;
        while (j < s.size() && s[j] == s[i]) ++j;
        const std::string zeichen = s[i] == '\r'   ? std::string("\\r")
                                    : s[i] == '\0' ? std::string("\\0")
                                                   : std::string(1, s[i]);
        if (j - i >= 8) {
            k += zeichen + "*" + std::to_string(j - i);
        } else {
            for (std::size_t n = i; n < j; ++n) k += zeichen;
        }
        i = j;
    }
    return k;
}

std::vector<std::string> LeseZeilen(std::size_t anzahl) {
    const konsole::Konsole io = konsole::New();
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < anzahl; ++i) zeilen.push_back(Kurz(io.LeseString()));
    return zeilen;
}

struct ZeilenFall {
    const char* name;
    std::string eingabe;
    // The results of the first reads, in their short form; every read after them gives "".
    std::vector<std::string> zeilen;
};

void PruefeZeilen(const ZeilenFall& fall, std::size_t stueck) {
    SCOPED_TRACE(std::string(fall.name) + ", pieces of " + std::to_string(stueck));
    Eingabe ein(fall.eingabe, stueck);
    std::vector<std::string> erwartet = fall.zeilen;
    erwartet.push_back("");
    erwartet.push_back("");
    EXPECT_EQ(LeseZeilen(erwartet.size()), erwartet);
}

TEST(KonsoleLeseString, TrenntZeilenWieGeschrieben) {
    const std::vector<ZeilenFall> faelle = {
        {"plain lines", "eins\nzwei\n", {"eins", "zwei"}},
        {"CRLF", "eins\r\nzwei\r\n", {"eins", "zwei"}},
        {"missing last line end", "eins\nzwei", {"eins", "zwei"}},
        {"missing last line end after CR", "eins\nzwei\r", {"eins", "zwei"}},
        {"empty input", "", {}},
        {"lines of only CR", "\r\n\r\n\r", {"", "", ""}},
        {"only one CR goes", "\r\r\n", {"\\r"}},
        {"inner CR stays", "a\rb\n", {"a\\rb"}},
        {"blanks stay", "  a b  \n\t\n", {"  a b  ", "\t"}},
        {"empty lines", "\n\nx\n", {"", "", "x"}},
        {"NUL bytes stay", std::string("a\0b\n\0\n", 6), {"a\\0b", "\\0"}},
    };
    for (const auto& fall : faelle) {
        PruefeZeilen(fall, std::size_t{1} << 20);
        PruefeZeilen(fall, 1);
    }
}

// A line of up to 65,535 bytes before its "\n" comes back whole; a longer one reads as "", loses
// its first 65,536 bytes, and the next read starts on what follows them.
TEST(KonsoleLeseString, LangeZeilenAnDerGrenze) {
    const std::vector<ZeilenFall> faelle = {
        {"longest line", X(grenze) + "\nweiter\n", {"x*65535", "weiter"}},
        {"longest line with CR", X(grenze - 1) + "\r\nweiter\n", {"x*65534", "weiter"}},
        {"one byte too long", X(grenze + 1) + "\nweiter\n", {"", "", "weiter"}},
        {"CR counts among the bytes", X(grenze) + "\r\nweiter\n", {"", "", "weiter"}},
        {"rest is a CRLF", X(grenze + 1) + "\r\nweiter\n", {"", "", "weiter"}},
        {"rest comes next", X(grenze + 1) + "rest\nweiter\n", {"", "rest", "weiter"}},
        {"rest loses its CR", X(grenze + 1) + "rest\r\n", {"", "rest"}},
        {"twice too long", X(2 * (grenze + 1)) + "rest\n", {"", "", "rest"}},
        {"rest longest line", X(grenze + 1) + "y" + X(grenze - 1) + "\n",
         {"", "y" + Kurz(X(grenze - 1))}},
        {"after a short line", "kurz\n" + X(grenze + 1) + "\nende", {"kurz", "", "", "ende"}},
        {"unterminated longest line", X(grenze), {"x*65535"}},
        {"unterminated longest line with CR", X(grenze - 1) + "\r", {"x*65534"}},
        {"unterminated, CR makes it too long", X(grenze) + "\r", {""}},
        {"unterminated, rest comes next", X(grenze + 1) + "rest", {"", "rest"}},
    };
    for (const auto& fall : faelle) {
        PruefeZeilen(fall, std::size_t{1} << 20);
        PruefeZeilen(fall, 4093);
    }
}

// Each byte arrives on its own, so the buffer reaches the limit one read at a time.
TEST(KonsoleLeseString, LangeZeileByteFuerByte) {
    PruefeZeilen({"one byte too long", X(grenze + 1) + "\r\nweiter\n", {"", "", "weiter"}}, 1);
    PruefeZeilen({"longest line with CR", X(grenze - 1) + "\r\nweiter\n", {"x*65534", "weiter"}},
                 1);
}

// The "\r" and its "\n" arrive in separate reads.
TEST(KonsoleLeseString, EingabeVonAnderemThreadInEinzelnenBytes) {
    Eingabe ein("12\r\n34\n\r\n5", 1, std::chrono::milliseconds(2));
    EXPECT_EQ(LeseZeilen(5), (std::vector<std::string>{"12", "34", "", "5", ""}));
}

TEST(KonsoleLeseString, ZweiKonsolenTeilenVorausGeschriebeneEingabe) {
    Eingabe ein("eins\nzwei\ndrei\nvier\n");
    const konsole::Konsole a = konsole::New();
    const konsole::Konsole b = konsole::New();
    EXPECT_EQ(a.LeseString(), "eins");
    EXPECT_EQ(b.LeseString(), "zwei");
    EXPECT_EQ(a.LeseString(), "drei");
    EXPECT_EQ(b.LeseInteger(), -1);
    EXPECT_EQ(a.LeseString(), "");
}

// Two threads read at once: every line reaches exactly one of them, whole and in order.
TEST(KonsoleLeseString, GleichzeitigeLeserTeilenDieZeilen) {
    constexpr int anzahl = 2000;
    std::string text;
    for (int i = 0; i < anzahl; ++i) text += std::to_string(i) + "\n";
    Eingabe ein(text, 997);
    std::vector<std::int64_t> gelesen[2];
    auto leser = [](std::vector<std::int64_t>& ziel) {
        const konsole::Konsole io = konsole::New();
        for (std::string z = io.LeseString(); !z.empty(); z = io.LeseString()) {
            ziel.push_back(konsole::AlsInteger(z));
        }
    };
    std::thread t1(leser, std::ref(gelesen[0]));
    std::thread t2(leser, std::ref(gelesen[1]));
    t1.join();
    t2.join();
    std::vector<std::int64_t> alle;
    for (const auto& g : gelesen) {
        EXPECT_TRUE(std::is_sorted(g.begin(), g.end()));
        alle.insert(alle.end(), g.begin(), g.end());
    }
    std::sort(alle.begin(), alle.end());
    std::vector<std::int64_t> erwartet(anzahl);
    for (int i = 0; i < anzahl; ++i) erwartet[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(alle, erwartet);
}

// Several MiB without a line end pass through a buffer that never holds more than one line.
TEST(KonsoleLeseString, RiesigeZeileInBeschraenktemSpeicher) {
    constexpr std::size_t teile = 128;
    Eingabe ein(X(teile * (grenze + 1)) + "ende\n");
    const konsole::Konsole io = konsole::New();
    for (std::size_t i = 0; i < teile; ++i) ASSERT_EQ(io.LeseString(), "") << "read " << i;
    EXPECT_EQ(io.LeseString(), "ende");
    EXPECT_EQ(io.LeseString(), "");
    EXPECT_LE(konsole::PufferKapazitaet(), grenze + 1);
}

TEST(KonsoleLeseString, LesefehlerEndetDieEingabe) {
    const konsole::Konsole io = konsole::New();
    const int verzeichnis = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(verzeichnis, 0);
    konsole::SetzeEingabe(verzeichnis);
    EXPECT_EQ(io.LeseString(), "");
    EXPECT_EQ(io.LeseInteger(), -1);
    konsole::SetzeEingabe(-1);
    EXPECT_EQ(io.LeseString(), "");
    konsole::SetzeEingabe(0);
    ::close(verzeichnis);
}

void Nichts(int) {}

// Installs a SIGUSR1 handler without SA_RESTART, so the signal really interrupts read and write.
class Unterbrechung : public ::testing::Test {
protected:
    void SetUp() override {
        struct sigaction neu {};
        neu.sa_handler = Nichts;
        sigemptyset(&neu.sa_mask);
        neu.sa_flags = 0;
        ASSERT_EQ(sigaction(SIGUSR1, &neu, &alt), 0);
    }
    void TearDown() override { sigaction(SIGUSR1, &alt, nullptr); }

    struct sigaction alt {};
};

TEST_F(Unterbrechung, LesenUeberstehtSignale) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    konsole::SetzeEingabe(fds[0]);
    std::string ergebnis = "nicht gelesen";
    std::thread leser([&] { ergebnis = konsole::New().LeseString(); });
    for (int i = 0; i < 30; ++i) {
        pthread_kill(leser.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SchreibeAlles(fds[1], "da\n", 3);
    leser.join();
    EXPECT_EQ(ergebnis, "da");
    konsole::SetzeEingabe(0);
    ::close(fds[0]);
    ::close(fds[1]);
}

// A text much larger than the pipe is written while signals interrupt the blocked writes.
TEST_F(Unterbrechung, AusgebenUeberstehtSignaleUndTeilweisesSchreiben) {
    std::string text(std::size_t{2} << 20, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i % 251);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    konsole::SetzeAusgabe(fds[1]);
    const pthread_t schreiber = pthread_self();
    std::string angekommen;
    std::thread leser([&] {
        for (int i = 0; i < 30; ++i) {
            pthread_kill(schreiber, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(fds[0], puffer, sizeof puffer);
            if (n <= 0) break;
            angekommen.append(puffer, static_cast<std::size_t>(n));
        }
    });
    konsole::New().Ausgeben(text);
    konsole::SetzeAusgabe(1);
    ::close(fds[1]);
    leser.join();
    ::close(fds[0]);
    EXPECT_EQ(angekommen.size(), text.size());
    EXPECT_TRUE(angekommen == text);
}

TEST(KonsoleAusgeben, SchreibtDenTextUnveraendert) {
    Ausgabe aus;
    const konsole::Konsole io = konsole::New();
    io.Ausgeben("%s%n");
    io.Ausgeben("");
    io.Ausgeben(std::string("a\0b", 3));
    io.Ausgeben("X-Wert eingeben: ");
    EXPECT_EQ(aus.Text(), std::string("%s%na\0bX-Wert eingeben: ", 24));
}

TEST(KonsoleLeseInteger, LiestNurGanzeZahlenIm32BitBereich) {
    const std::vector<std::pair<std::string, std::int64_t>> faelle = {
        {"0", 0},
        {"5", 5},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"+0", 0},
        {"007", 7},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"+2147483647", 2147483647},
        {"2147483648", -1},
        {"-2147483648", -2147483648LL},
        {"-2147483649", -1},
        {"4294967297", -1},
        {"18446744073709551617", -1},
        {"99999999999999999999", -1},
        {"-9223372036854775808", -1},
        {"00000000000000000000042", 42},
        {"12\r", 12},
        {"", -1},
        {" 1", -1},
        {"1 ", -1},
        {"\t1", -1},
        {"0x1", -1},
        {"1e3", -1},
        {"1.0", -1},
        {"++1", -1},
        {"+-1", -1},
        {"+", -1},
        {"-", -1},
        {"1-", -1},
        {"abc", -1},
        {std::string("1\0", 2), -1},
        {"\xef\xbc\x91", -1},
    };
    for (const auto& [zeile, wert] : faelle) {
        SCOPED_TRACE("line \"" + Kurz(zeile) + "\"");
        Eingabe ein(zeile + "\n");
        EXPECT_EQ(konsole::New().LeseInteger(), wert);
    }
}

TEST(KonsoleLeseInteger, EndeDerEingabeGibtMinusEins) {
    Eingabe ein("7");
    const konsole::Konsole io = konsole::New();
    EXPECT_EQ(io.LeseInteger(), 7);
    EXPECT_EQ(io.LeseInteger(), -1);
    EXPECT_EQ(io.LeseInteger(), -1);
}

}  // namespace
