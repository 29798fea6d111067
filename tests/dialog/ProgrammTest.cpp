#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Lauf {
    std::string ausgabe;
    // Whether the program was still running once the expected output had arrived: it keeps its
    // window open after the dialog, so it must neither exit nor crash on its own.
    bool liefNoch = false;
};

// Runs the built program headless with the input piped to its standard input, collects its
// output until `erwartet` bytes arrived or a deadline passed, and then ends it.
Lauf Starte(const std::string& eingabe, std::size_t erwartet) {
    std::signal(SIGPIPE, SIG_IGN);
    int ein[2];
    int aus[2];
    if (::pipe(ein) != 0 || ::pipe(aus) != 0) return {};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, ein[1]);
    posix_spawn_file_actions_addclose(&aktionen, aus[0]);
    std::string pfad = ZEICHENPULT_PROGRAMM;
    char* argv[] = {pfad.data(), nullptr};
    pid_t pid = 0;
    const int fehler = posix_spawn(&pid, pfad.c_str(), &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(ein[0]);
    ::close(aus[1]);
    Lauf lauf;
    if (fehler != 0) {
        ::close(ein[1]);
        ::close(aus[0]);
        return lauf;
    }
    std::thread schreiber([&] {
        const char* p = eingabe.data();
        std::size_t rest = eingabe.size();
        while (rest > 0) {
            const ssize_t n = ::write(ein[1], p, rest);
            if (n <= 0) break;
            p += n;
            rest -= static_cast<std::size_t>(n);
        }
        ::close(ein[1]);
    });
    char puffer[4096];
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lauf.ausgabe.size() < erwartet && std::chrono::steady_clock::now() < frist) {
        pollfd p{aus[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(aus[0], puffer, sizeof puffer);
        if (n <= 0) break;
        lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
    }
    // Give a crash after the last prompt a moment to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    lauf.liefNoch = ::waitpid(pid, &status, WNOHANG) == 0;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    schreiber.join();
    ::close(aus[0]);
    return lauf;
}

const std::string menue =
    "Was machen?\n (0) nix\n (1) Punkt zeichnen\n (2) Kreis zeichnen\n (3) Linie zeichnen\n"
    " (4) Rechteck zeichnen\n (5) Dreieck zeichnen\n";

TEST(Programm, KreisUeberDieKonsole) {
    const std::string erwartet =
        menue + "Kreis Eingeben\nAufhaengepunkt\nX-Wert eingeben: Y-Wert eingeben: Radius: ";
    const Lauf lauf = Starte("2\n100\n100\n50\n", erwartet.size());
    EXPECT_EQ(lauf.ausgabe, erwartet);
    EXPECT_TRUE(lauf.liefNoch);
}

TEST(Programm, OhneEingabeNurDasMenue) {
    const Lauf lauf = Starte("", menue.size());
    EXPECT_EQ(lauf.ausgabe, menue);
    EXPECT_TRUE(lauf.liefNoch);
}

}  // namespace
