#pragma once

// What the benchmarks share: each benchmark runs in several rounds, interleaved with the others,
// since other processes on the machine share its cores and memory; the figures are the medians
// of the rounds, with how far the rounds spread, and the machine's load before and after.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace runden {

// Keeps the time per iteration of every round of every benchmark, in seconds, besides the
// usual output.
class Sammler : public benchmark::ConsoleReporter {
public:
    Sammler() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            zeiten[r.benchmark_name()].push_back(r.real_accumulated_time /
                                                 static_cast<double>(r.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of a benchmark's rounds; NaN when it did not run.
    double Median(const std::string& name) const {
        std::vector<double> z = alle(name);
        if (z.empty()) return std::numeric_limits<double>::quiet_NaN();
        std::sort(z.begin(), z.end());
        const std::size_t n = z.size();
        return n % 2 == 1 ? z[n / 2] : (z[n / 2 - 1] + z[n / 2]) / 2;
    }

    // How far the rounds lie from their median at most, as a fraction of it.
    double Streuung(const std::string& name) const {
        const std::vector<double> z = alle(name);
        const double m = Median(name);
        double weiteste = 0;
        for (double t : z) weiteste = std::max(weiteste, std::abs(t - m) / m);
        return weiteste;
    }

    std::size_t Anzahl(const std::string& name) const { return alle(name).size(); }

    // Prints "ratio <text> = R" from the medians of zaehler and nenner, with the rounds' count
    // and spread; nothing when one of them did not run.
    void Verhaeltnis(const std::string& text, const std::string& zaehler, const std::string& nenner,
                     int stellen = 2) const {
        const double z = Median(zaehler), n = Median(nenner);
        if (!(z == z) || !(n == n) || n == 0) return;
        std::printf(
            "ratio %s = %.*f  (medians of %zu and %zu rounds, which spread up to %.0f %% "
            "and %.0f %%)\n",
            text.c_str(), stellen, z / n, Anzahl(zaehler), Anzahl(nenner), 100 * Streuung(zaehler),
            100 * Streuung(nenner));
    }

private:
    std::map<std::string, std::vector<double>> zeiten;

    std::vector<double> alle(const std::string& name) const {
        const auto it = zeiten.find(name);
        return it == zeiten.end() ? std::vector<double>{} : it->second;
    }
};

// The machine's load averages over 1, 5 and 15 minutes, as the system reports them.
inline std::string Last() {
    std::ifstream datei("/proc/loadavg");
    std::string eins, fuenf, fuenfzehn;
    if (!(datei >> eins >> fuenf >> fuenfzehn)) return "unknown";
    return eins + " " + fuenf + " " + fuenfzehn;
}

// Runs the registered benchmarks in `anzahl` interleaved rounds (flags given on the command line
// come later and win) and hands the rounds to auswerten. Prints the machine's load before and
// after. Returns the program's exit status.
template <class Auswertung>
int Laufen(int argc, char** argv, int anzahl, Auswertung&& auswerten) {
    std::vector<char*> argumente(argv, argv + argc);
    std::string wiederholungen = "--benchmark_repetitions=" + std::to_string(anzahl);
    std::string verschraenkt = "--benchmark_enable_random_interleaving=true";
    argumente.insert(argumente.begin() + (argc > 0 ? 1 : 0),
                     {wiederholungen.data(), verschraenkt.data()});
    int n = static_cast<int>(argumente.size());
    argumente.push_back(nullptr);
    benchmark::Initialize(&n, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(n, argumente.data())) return 1;
    std::printf("load average before: %s\n", Last().c_str());
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    std::printf("load average after: %s\n", Last().c_str());
    auswerten(static_cast<const Sammler&>(sammler));
    benchmark::Shutdown();
    return 0;
}

}  // namespace runden
