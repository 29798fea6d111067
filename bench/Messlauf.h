#pragma once

// What the benchmark programs share: picture sizes and zooms by name, and the run that measures
// every registered benchmark in several rounds, interleaved with the others, since other
// processes on the machine share its cores and memory. It keeps every round: the fastest, and
// the median with how far the rounds spread, and it reports the machine's load before and after.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Groesse {
    int breite, hoehe;
    // "408x549".
    std::string Name() const;
};

// The zoom as the benchmarks' names write it: "0.5", "1", "2.5".
std::string ZoomName(float zoom);

// The time per iteration of every round of every benchmark, in seconds.
struct Bestzeiten {
    // Appended to a benchmark's name, the CPU time of its rounds instead of the time that
    // passed: the process's, where the benchmark measures that.
    static constexpr const char* Cpu = " cpu";
    std::map<std::string, std::vector<double>> Runden;
    // The fastest round; NaN for a benchmark that did not run, such as one the command line
    // filtered out.
    double operator()(const std::string& name) const;
    // The median of a benchmark's rounds; NaN when it did not run.
    double Median(const std::string& name) const;
    // How far the rounds lie from their median at most, as a fraction of it.
    double Streuung(const std::string& name) const;
    std::size_t Anzahl(const std::string& name) const;
    // Prints "ratio <text> = R" from the medians of zaehler and nenner, with the rounds' count
    // and spread; nothing when one of them did not run.
    void Verhaeltnis(const std::string& text, const std::string& zaehler, const std::string& nenner,
                     int stellen = 2) const;
};

// The machine's load averages over 1, 5 and 15 minutes, as the system reports them.
std::string Last();

// Runs every registered benchmark `wiederholungen` times, interleaved with the others, and gives
// the times of the rounds; the usual output goes to standard output meanwhile, and the
// machine's load before and after. Flags given on the command line come later and win. None
// when the command line holds a flag that Google Benchmark does not know.
std::optional<Bestzeiten> Messen(int argc, char** argv, int wiederholungen);
