#include "Messlauf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

std::string Groesse::Name() const { return std::to_string(breite) + "x" + std::to_string(hoehe); }

std::string ZoomName(float zoom) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(zoom));
    return text;
}

double Bestzeiten::operator()(const std::string& name) const {
    const auto it = Zeiten.find(name);
    return it == Zeiten.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
}

namespace {

// Keeps the fastest time per iteration of every benchmark over its repetitions, besides the
// usual output.
class Sammler : public benchmark::ConsoleReporter {
public:
    Sammler() : ConsoleReporter(OO_Tabular) {}
    Bestzeiten Zeiten;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double zeit = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto [it, neu] = Zeiten.Zeiten.emplace(r.benchmark_name(), zeit);
            if (!neu) it->second = std::min(it->second, zeit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

std::optional<Bestzeiten> Messen(int argc, char** argv, int wiederholungen) {
    std::vector<char*> argumente(argv, argv + argc);
    std::string wiederholt = "--benchmark_repetitions=" + std::to_string(wiederholungen);
    char verschraenkt[] = "--benchmark_enable_random_interleaving=true";
    argumente.insert(argumente.begin() + (argc > 0 ? 1 : 0), {wiederholt.data(), verschraenkt});
    int anzahl = static_cast<int>(argumente.size());
    argumente.push_back(nullptr);
    benchmark::Initialize(&anzahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, argumente.data())) return std::nullopt;
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    return sammler.Zeiten;
}
