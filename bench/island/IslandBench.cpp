// What a frame costs on the main screen, where the island scene stands behind the island page with its decors,
// animations and the ship. The game runs as the player has it, with its shipped content, for a player at level 10.
//
// Two passes over the same stretch of the screen at rest. The first has no window and measures our own CPU time a
// frame: the frame itself, and the drawing up to the point where the vertices would be handed to GL. The second draws
// every frame into a window of 540 by 1170 pixels through whatever GL the machine has, each timed until GL has drawn
// it. With software GL the window's figures depend on what else the machine is doing: run it on an idle one.

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "bench/support/Figures.h"
#include "bench/support/GameRun.h"
#include "bench/support/Measures.h"
#include "game/app/screens/ScreenNames.h"

namespace tallowby::bench {
namespace {

constexpr int LEVEL_ORDER = 10;
/// Let the screen's entrance play out before measuring.
constexpr double SETTLE_SECONDS = 3;
constexpr int MEASURED_FRAMES = 600;

constexpr double CPU_BUDGET_MS = 2;
constexpr int DRAW_CALL_BUDGET = 60;
constexpr double FRAME_RATE_TARGET = 60;

/// Up to the island at rest.
bool Start(GameRun& run) {
    run.SavePlayer(LEVEL_ORDER);
    run.Launch();
    if (!run.WaitForScreen(game::ScreenNames::MAIN)) {
        fmt::print(stderr, "island-bench: the main screen did not come\n");
        return false;
    }
    run.RunSeconds(SETTLE_SECONDS);
    return true;
}

bool MeasureOwnCost() {
    GameRun run(false);
    if (!Start(run))
        return false;
    OwnFrameMeter meter;
    std::vector<double> cpuMs;
    std::vector<double> drawCalls;
    for (int i = 0; i < MEASURED_FRAMES; ++i) {
        const OwnFrame frame = meter.Measure([&] { run.RunFrame(); });
        cpuMs.push_back(frame.cpuMs);
        drawCalls.push_back(frame.drawCalls);
    }
    fmt::print("Island at rest, {} frames without a window: our CPU time a frame has the median {:.3f} ms\n",
               cpuMs.size(), Percentile(cpuMs, 0.5));
    ReportFigure("Island: our CPU time a frame, 99th percentile", Percentile(cpuMs, 0.99), "ms",
                 Target::AtMost(CPU_BUDGET_MS));
    ReportFigure("Island: draw calls a frame, most", Percentile(drawCalls, 1), "", Target::AtMost(DRAW_CALL_BUDGET));
    return true;
}

bool MeasureWindow() {
    std::optional<GameRun> run;
    try {
        run.emplace(true);
    } catch (const std::exception& error) {
        fmt::print("island-bench: no window: {}\n", error.what());
        return false;
    }
    if (!Start(*run))
        return false;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<double> drawCalls;
    for (int i = 0; i < MEASURED_FRAMES; ++i) {
        const double start = WallMs();
        const double cpuStart = ProcessCpuMs();
        run->RunFrame();
        run->GetEngine().FinishDrawing();
        wallMs.push_back(WallMs() - start);
        cpuMs.push_back(ProcessCpuMs() - cpuStart);
        drawCalls.push_back(run->GetEngine().LastDrawing().drawCalls);
    }
    const GraphicsFacts graphics = run->GetEngine().Graphics();
    fmt::print("Island at rest, {} frames in a {} x {} window through {}, {}: frame median {:.2f} ms; CPU time of all "
               "threads, GL's included, median {:.2f} ms, 99th percentile {:.2f} ms; at most {:.0f} draw calls\n",
               wallMs.size(), GameRun::SCREEN_SIZE.x, GameRun::SCREEN_SIZE.y, graphics.deviceName, graphics.apiVersion,
               Percentile(wallMs, 0.5), Percentile(cpuMs, 0.5), Percentile(cpuMs, 0.99), Percentile(drawCalls, 1));
    // Software GL has some batches drawn in parts that read a mipmap level each.
    ReportFigure("Island, drawn by GL: draw calls a frame, most", Percentile(drawCalls, 1), "",
                 Target::AtMost(DRAW_CALL_BUDGET));
    ReportFigure("Island, drawn by GL: frames a second at the 99th percentile", 1000 / Percentile(wallMs, 0.99), "",
                 Target::AtLeast(FRAME_RATE_TARGET));
    return true;
}

} // namespace
} // namespace tallowby::bench

/// A missed target is reported, not failed: the figures depend on the machine.
int main() {
    using namespace tallowby::bench;
    const bool isMeasured = MeasureOwnCost();
    return isMeasured && MeasureWindow() ? EXIT_SUCCESS : EXIT_FAILURE;
}
