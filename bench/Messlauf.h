#pragma once

// What the benchmark programs share: picture sizes and zooms by name, and the run that measures
// every registered benchmark and keeps each one's fastest repetition.

#include <map>
#include <optional>
#include <string>

struct Groesse {
    int breite, hoehe;
    // "408x549".
    std::string Name() const;
};

// The zoom as the benchmarks' names write it: "0.5", "1", "2.5".
std::string ZoomName(float zoom);

// The fastest time per iteration of every benchmark over its repetitions, in seconds.
struct Bestzeiten {
    std::map<std::string, double> Zeiten;
    // NaN for a benchmark that did not run, such as one the command line filtered out.
    double operator()(const std::string& name) const;
};

// Runs every registered benchmark `wiederholungen` times, interleaved with the others, since
// other processes on the machine share its memory bandwidth, and gives the fastest runs; the
// usual output goes to standard output meanwhile. Flags given on the command line come later
// and win. None when the command line holds a flag that Google Benchmark does not know.
std::optional<Bestzeiten> Messen(int argc, char** argv, int wiederholungen);
