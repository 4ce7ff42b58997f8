/*
 * Turns measurements into printed figures with a verdict, and runs benchmarks so that their
 * results can become such figures. RunBenchmarks installs a reporter that prints the usual table
 * and then hands each successful run to the caller's function. That function can call
 * ReportFigure, which formats the value and its bound alike, judges the one by the other and
 * writes the outcome to stdout and, if asked, to a file.
 */
#include "bench/support/Figures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

namespace tallowby::bench {
namespace {

/// Three significant figures or so, without an exponent.
std::string Number(double value) {
    // 123.4 becomes 123, 12.34 becomes 12.3 and 1.234 becomes 1.23, while a whole number such as 5
    // stays 5.
    const double size = std::abs(value);
    return fmt::format("{:.{}f}", value, size >= 100 || value == std::floor(value) ? 0 : size >= 10 ? 1 : 2);
}

std::string Bound(const Target& target, std::string_view unit) {
    switch (target.kind) {
    case Target::Kind::None: return "-";
    case Target::Kind::AtMost:
        return fmt::format("at most {}{}{}", Number(target.limit), unit.empty() ? "" : " ", unit);
    case Target::Kind::AtLeast:
        return fmt::format("at least {}{}{}", Number(target.limit), unit.empty() ? "" : " ", unit);
    }
    return {};
}

class Reporter final : public benchmark::ConsoleReporter {
public:
    /// Without colours, which would run into the figures' lines.
    explicit Reporter(const std::function<void(const Run&)>& take) : ConsoleReporter(OO_Tabular), _take(take) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates over repetitions, such as a mean, are left out, as are runs that ended in an
        // error.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                _take(run);
    }

private:
    // Only a reference, so the function must outlive the reporter. In RunBenchmarks it does, being
    // the caller's argument.
    const std::function<void(const Run&)>& _take;
};

} // namespace

// The limit itself is still within the bound: 5 draw calls meet "at most 5". A NaN meets neither
// kind of bound.
bool Target::IsMetBy(double value) const {
    switch (kind) {
    case Kind::None: return true;
    case Kind::AtMost: return value <= limit;
    case Kind::AtLeast: return value >= limit;
    }
    return false;
}

void ReportFigure(std::string_view what, double value, std::string_view unit, Target target) {
    const std::string figure = unit.empty() ? Number(value) : fmt::format("{} {}", Number(value), unit);
    const std::string bound = Bound(target, unit);
    const char* verdict = target.kind == Target::Kind::None ? "-" : target.IsMetBy(value) ? "met" : "MISSED";
    if (target.kind == Target::Kind::None)
        fmt::print("{}: {}; no target\n", what, figure);
    else
        fmt::print("{}: {}; target {}: {}\n", what, figure, bound, verdict);
    // Puts the line out before a complaint on stderr can follow, and keeps it if the program ends
    // abruptly later.
    std::fflush(stdout);

    const char* path = std::getenv("CORVETTA_BENCH_FIGURES");
    if (!path || !*path)
        return;
    // Opened to append, so figures from earlier calls and other programs stay in place.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "a"), std::fclose);
    if (!file)
        return fmt::print(stderr, "cannot add the figure to {}\n", path);
    fmt::print(file.get(), "{}\t{}\t{}\t{}\n", what, figure, bound, verdict);
}

int RunBenchmarks(int argc, char** argv, const std::function<void(const benchmark::BenchmarkReporter::Run&)>& take) {
    // Takes the flags it knows out of argv, so that whatever is left over is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    Reporter reporter(take);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

} // namespace tallowby::bench
