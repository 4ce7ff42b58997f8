#pragma once

#include <functional>
#include <string_view>

#include <benchmark/benchmark.h>

namespace tallowby::bench {

/// The bound that a figure is held to. Without one, a figure is only shown.
struct Target {
    enum class Kind { None, AtMost, AtLeast };

    static Target AtMost(double limit) { return {Kind::AtMost, limit}; }
    static Target AtLeast(double limit) { return {Kind::AtLeast, limit}; }

    bool IsMetBy(double value) const;

    Kind kind = Kind::None;
    double limit = 0;
};

/// Prints a measured figure beside its target. When CORVETTA_BENCH_FIGURES names a file, the figure is also added to
/// it as a line of four fields separated by tabs (what, figure, target, verdict), for scripts/bench's table.
void ReportFigure(std::string_view what, double value, std::string_view unit, Target target = {});

/// Runs the registered benchmarks as benchmark_main would, and hands each measured run to `take` once it is reported.
int RunBenchmarks(int argc, char** argv, const std::function<void(const benchmark::BenchmarkReporter::Run&)>& take);

} // namespace tallowby::bench
