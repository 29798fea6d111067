/*
 * Runs the registered Google Benchmark cases in repeated, interleaved rounds and turns the times
 * into medians, spreads and printed ratios. Messen puts its own flags before the caller's, then
 * runs everything through a console reporter that files each round's seconds per iteration under
 * the benchmark's name. The Bestzeiten it returns is a plain copy of that map, so its queries work
 * after the library has shut down. A name without rounds gives NaN for the time queries, and
 * Verhaeltnis then prints nothing.
 */
#include "Messlauf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

std::string Groesse::Name() const { return std::to_string(breite) + "x" + std::to_string(hoehe); }

std::string ZoomName(float zoom) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(zoom));
    return text;
}

namespace {

// The static empty vector lets an unknown name return a valid reference without adding an entry to
// the map.
const std::vector<double>& alle(const Bestzeiten& b, const std::string& name) {
    static const std::vector<double> keine;
    const auto it = b.Runden.find(name);
    return it == b.Runden.end() ? keine : it->second;
}

}  // namespace

double Bestzeiten::operator()(const std::string& name) const {
    const std::vector<double>& z = alle(*this, name);
    if (z.empty()) return std::numeric_limits<double>::quiet_NaN();
    return *std::min_element(z.begin(), z.end());
}

double Bestzeiten::Median(const std::string& name) const {
    // A copy, because sorting must not reorder the stored rounds.
    std::vector<double> z = alle(*this, name);
    if (z.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(z.begin(), z.end());
    const std::size_t n = z.size();
    // Rounds 1, 2, 4 and 9 give (2 + 4) / 2 = 3.
    return n % 2 == 1 ? z[n / 2] : (z[n / 2 - 1] + z[n / 2]) / 2;
}

double Bestzeiten::Streuung(const std::string& name) const {
    const double m = Median(name);
    double weiteste = 0;
    // Rounds 2, 4 and 5 have median 4 and deviations 0.5 and 0.25, so the result is 0.5. Without
    // rounds the loop is skipped and it stays 0, not NaN.
    for (double t : alle(*this, name)) weiteste = std::max(weiteste, std::abs(t - m) / m);
    return weiteste;
}

std::size_t Bestzeiten::Anzahl(const std::string& name) const { return alle(*this, name).size(); }

void Bestzeiten::Verhaeltnis(const std::string& text, const std::string& zaehler,
                             const std::string& nenner, int stellen) const {
    const double z = Median(zaehler), n = Median(nenner);
    // NaN is unequal to itself, so this catches a missing benchmark on either side.
    if (!(z == z) || !(n == n) || n == 0) return;
    std::printf(
        "ratio %s = %.*f  (medians of %zu and %zu rounds, which spread up to %.0f %% "
        "and %.0f %%)\n",
        text.c_str(), stellen, z / n, Anzahl(zaehler), Anzahl(nenner), 100 * Streuung(zaehler),
        100 * Streuung(nenner));
}

std::string Last() {
    std::ifstream datei("/proc/loadavg");
    std::string eins, fuenf, fuenfzehn;
    if (!(datei >> eins >> fuenf >> fuenfzehn)) return "unknown";
    return eins + " " + fuenf + " " + fuenfzehn;
}

namespace {

// Keeps the time per iteration of every round of every benchmark, besides the usual output.
class Sammler : public benchmark::ConsoleReporter {
public:
    Sammler() : ConsoleReporter(OO_Tabular) {}
    Bestzeiten Zeiten;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Repetitions also yield aggregate runs such as mean and standard deviation, which
            // would distort the medians if counted as rounds.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const auto n = static_cast<double>(r.iterations);
            // Known by the name it was registered with, whatever it measures.
            std::string name = r.benchmark_name();
            // The library appends this when process CPU time is measured; left on, lookups by the
            // registered name would miss.
            const std::string prozess = "/process_time";
            if (name.ends_with(prozess)) name.erase(name.size() - prozess.size());
            Zeiten.Runden[name].push_back(r.real_accumulated_time / n);
            Zeiten.Runden[name + Bestzeiten::Cpu].push_back(r.cpu_accumulated_time / n);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

std::optional<Bestzeiten> Messen(int argc, char** argv, int wiederholungen) {
    std::vector<char*> argumente(argv, argv + argc);
    std::string wiederholt = "--benchmark_repetitions=" + std::to_string(wiederholungen);
    char verschraenkt[] = "--benchmark_enable_random_interleaving=true";
    // Index 0 holds the program name, which flag parsing skips.
    argumente.insert(argumente.begin() + (argc > 0 ? 1 : 0), {wiederholt.data(), verschraenkt});
    int anzahl = static_cast<int>(argumente.size());
    // Added after counting, since argv ends in a null pointer that argc excludes.
    argumente.push_back(nullptr);
    benchmark::Initialize(&anzahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, argumente.data())) return std::nullopt;
    std::printf("load average before: %s\n", Last().c_str());
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    std::printf("load average after: %s\n", Last().c_str());
    benchmark::Shutdown();
    return sammler.Zeiten;
}
