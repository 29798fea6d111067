#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Lauf {
    std::string ausgabe;
    int status = -1;
};

// Runs the built program with the input piped to its standard input and collects its output.
Lauf Starte(const std::string& eingabe) {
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
    for (;;) {
        const ssize_t n = ::read(aus[0], puffer, sizeof puffer);
        if (n <= 0) break;
        lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
    }
    schreiber.join();
    ::close(aus[0]);
    ::waitpid(pid, &lauf.status, 0);
    return lauf;
}

const std::string menue =
    "Was machen?\n (0) nix\n (1) Punkt zeichnen\n (2) Kreis zeichnen\n (3) Linie zeichnen\n"
    " (4) Rechteck zeichnen\n (5) Dreieck zeichnen\n";

TEST(Programm, KreisUeberDieKonsole) {
    const Lauf lauf = Starte("2\n100\n100\n50\n");
    EXPECT_EQ(lauf.ausgabe, menue + "Kreis Eingeben\nAufhaengepunkt\n"
                                    "X-Wert eingeben: Y-Wert eingeben: Radius: ");
    ASSERT_TRUE(WIFEXITED(lauf.status));
    EXPECT_EQ(WEXITSTATUS(lauf.status), 0);
}

TEST(Programm, OhneEingabeNurDasMenue) {
    const Lauf lauf = Starte("");
    EXPECT_EQ(lauf.ausgabe, menue);
    ASSERT_TRUE(WIFEXITED(lauf.status));
    EXPECT_EQ(WEXITSTATUS(lauf.status), 0);
}

}  // namespace
