#include <fcntl.h>
#include <gtest/gtest.h>
#include <konsole/Konsole.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Konsolenzugang.h"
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
        {"rest longest line",
         X(grenze + 1) + "y" + X(grenze - 1) + "\n",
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

// A terminal in canonical mode, as a user types at it: Ctrl+D at the start of a line makes one
// read return nothing, and the terminal then waits for more.
class Terminal {
public:
    Terminal() {
        if (::openpty(&geraet, &nutzer, nullptr, nullptr, nullptr) != 0) std::abort();
        termios t{};
        ::tcgetattr(nutzer, &t);
        t.c_lflag |= ICANON;
        t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(nutzer, TCSANOW, &t);
        konsole::SetzeEingabe(nutzer);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() {
        konsole::SetzeEingabe(0);
        ::close(nutzer);
        ::close(geraet);
    }

    void Tippen(const std::string& s) { SchreibeAlles(geraet, s.data(), s.size()); }

private:
    int geraet = -1;
    int nutzer = -1;
};

// Everything typed ahead reaches the terminal before the first read. Whatever follows the end of
// the input is never read, and no read waits for it.
TEST(KonsoleTerminal, EndeDerEingabeBleibt) {
    const std::string strgD = "\x04";
    const std::vector<ZeilenFall> faelle = {
        {"Ctrl+D at the start of a line", "1\n" + strgD + "7\n" + strgD, {"1"}},
        // The first Ctrl+D hands over "12" without a line end; only the second one is the end.
        {"Ctrl+D after text", "12" + strgD + strgD + "7\n" + strgD + strgD, {"12"}},
        {"Ctrl+D at once", strgD + "7\n" + strgD + strgD, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Terminal t;
        t.Tippen(fall.eingabe);
        std::vector<std::string> erwartet = fall.zeilen;
        erwartet.resize(4, "");
        EXPECT_EQ(LeseZeilen(erwartet.size()), erwartet);
    }
}

TEST(KonsoleTerminal, NeueEingabeBeginntVonVorn) {
    {
        Terminal t;
        t.Tippen("\x04");
        EXPECT_EQ(konsole::New().LeseInteger(), -1);
    }
    Terminal t;
    t.Tippen("5\n");
    EXPECT_EQ(konsole::New().LeseInteger(), 5);
}

// Whether the thread sleeps in the kernel (state S), as one that waits for a descriptor does.
bool Schlaeft(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string zeile;
    std::getline(stat, zeile);
    const std::size_t name = zeile.rfind(')');
    return name != std::string::npos && name + 2 < zeile.size() && zeile[name + 2] == 'S';
}

// Runs a task on a thread of its own, which the test can watch until it waits.
class Hintergrund {
public:
    explicit Hintergrund(std::function<void()> aufgabe)
        : thread_([this, aufgabe = std::move(aufgabe)] {
              id_ = ::gettid();
              aufgabe();
              fertig_ = true;
          }) {}
    Hintergrund(const Hintergrund&) = delete;
    Hintergrund& operator=(const Hintergrund&) = delete;
    ~Hintergrund() { Warten(); }

    // True once the task sleeps in the kernel; false when it finished without waiting.
    bool Wartet() {
        for (;;) {
            if (fertig_) return false;
            const pid_t id = id_;
            if (id != 0 && Schlaeft(id)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Warten() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<pid_t> id_{0};
    std::atomic<bool> fertig_{false};
    std::thread thread_;
};

void NichtBlockierend(int fd) {
    ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
}

// A descriptor inherited with O_NONBLOCK has no data yet: the reader waits for it, and the end
// that comes after it is still the end.
TEST(KonsoleNichtBlockierend, LesenWartetAufDieEingabe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    NichtBlockierend(fds[0]);
    konsole::SetzeEingabe(fds[0]);
    std::vector<std::int64_t> gelesen;
    Hintergrund leser([&] {
        const konsole::Konsole io = konsole::New();
        for (int i = 0; i < 3; ++i) gelesen.push_back(io.LeseInteger());
    });
    EXPECT_TRUE(leser.Wartet()) << "the empty pipe was taken for the end of the input";
    SchreibeAlles(fds[1], "7\n1", 3);
    ::close(fds[1]);
    leser.Warten();
    EXPECT_EQ(gelesen, (std::vector<std::int64_t>{7, 1, -1}));
    konsole::SetzeEingabe(0);
    ::close(fds[0]);
}

// The pipe takes far less than the text at a time; the writer waits until it takes more.
TEST(KonsoleNichtBlockierend, AusgebenWartetBisDieAusgabeMehrNimmt) {
    std::string text(std::size_t{1} << 20, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i % 253);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    NichtBlockierend(fds[1]);
    konsole::SetzeAusgabe(fds[1]);
    Hintergrund schreiber([&] { konsole::New().Ausgeben(text); });
    EXPECT_TRUE(schreiber.Wartet()) << "the writer gave up on a full pipe";
    std::string angekommen;
    std::thread leser([&] {
        char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(fds[0], puffer, sizeof puffer);
            if (n <= 0) break;
            angekommen.append(puffer, static_cast<std::size_t>(n));
        }
    });
    schreiber.Warten();
    konsole::SetzeAusgabe(1);
    ::close(fds[1]);
    leser.join();
    ::close(fds[0]);
    EXPECT_EQ(angekommen.size(), text.size());
    EXPECT_TRUE(angekommen == text);
}

// A pipe whose reader has gone, in a process of its own with SIGPIPE's default action, which
// ends the process. The exit status names the first check that failed.
enum Befund { Gut = 0, MaskeVeraendert = 2, SignalAnhaengig = 3, SignalVerloren = 4 };

int GeschlossenesRohr(bool nichtBlockierend) {
    std::signal(SIGPIPE, SIG_DFL);
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    ::close(fds[0]);
    if (nichtBlockierend) ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    konsole::SetzeAusgabe(fds[1]);
    return fds[1];
}

bool Gesetzt(const sigset_t& menge) { return sigismember(&menge, SIGPIPE) == 1; }

sigset_t Maske() {
    sigset_t m;
    pthread_sigmask(SIG_SETMASK, nullptr, &m);
    return m;
}

sigset_t Anhaengig() {
    sigset_t m;
    sigpending(&m);
    return m;
}

// The console's writes fail quietly and leave the signal mask as it was; the program goes on.
TEST(KonsoleAusgebenDeathTest, GeschlosseneAusgabeEndetDenProzessNicht) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool nb : {false, true}) {
        SCOPED_TRACE(nb ? "non-blocking" : "blocking");
        EXPECT_EXIT(
            {
                GeschlossenesRohr(nb);
                const konsole::Konsole io = konsole::New();
                io.Ausgeben("Was machen?\n");
                io.Ausgeben(std::string(std::size_t{1} << 17, 'x'));
                if (Gesetzt(Maske())) ::_exit(MaskeVeraendert);
                if (Gesetzt(Anhaengig())) ::_exit(SignalAnhaengig);
                ::_exit(Gut);
            },
            ::testing::ExitedWithCode(Gut), "");
    }
}

// Only the console's own writes are shielded: the program's other writes to the same pipe still
// raise SIGPIPE as the program has it set up.
TEST(KonsoleAusgebenDeathTest, EigeneSchreibzugriffeBehaltenSigpipe) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int fd = GeschlossenesRohr(false);
            konsole::New().Ausgeben("eins");
            [[maybe_unused]] const ssize_t n = ::write(fd, "zwei", 4);
            ::_exit(Gut);
        },
        ::testing::KilledBySignal(SIGPIPE), "");
}

// A SIGPIPE that the program holds blocked and pending from elsewhere is not taken away.
TEST(KonsoleAusgebenDeathTest, AnhaengigesSigpipeBleibt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GeschlossenesRohr(false);
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            ::raise(SIGPIPE);
            konsole::New().Ausgeben("eins");
            if (!Gesetzt(Maske())) ::_exit(MaskeVeraendert);
            if (!Gesetzt(Anhaengig())) ::_exit(SignalVerloren);
            ::_exit(Gut);
        },
        ::testing::ExitedWithCode(Gut), "");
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
