// How long a player waits, from the moment the game's process is started, for the first level to be on the screen,
// with no server to be had.
//
// Each run starts this program anew as a child process, which puts the game together as the `corvetta` binary does
// (the engine with a real window and the system clock, the application and the developer HUD) and runs its frame loop
// at the game's own pace. The child tells through a pipe once a frame has been drawn in which the level screen is the
// current one and its switch has ended; the time is taken by the parent, from just before it starts the child, so
// loading the program and its libraries counts too. The child's data folder holds the record of a player who has
// accepted the terms and has not yet won level 1, so the game starts straight into that level, as it does for a new
// player once the terms window is closed.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/Figures.h"
#include "bench/support/GameRun.h"
#include "bench/support/Measures.h"
#include "devtools/DeveloperHud.h"
#include "game/app/screens/ScreenNames.h"
#include "game/boot/App.h"

extern char** environ;

namespace tallowby::bench {
namespace {

constexpr int RUNS = 5;
constexpr double TARGET_SECONDS = 1.5;
/// A child that has not shown the level by then has failed.
constexpr int LIMIT_MS = 60'000;
constexpr std::string_view CHILD_FLAG = "--child";

/// The game, up to the first frame drawn with the level screen in place; then the CPU time of its thread until then,
/// in milliseconds, as text to `pipe`, and the end.
int RunChild(const std::filesystem::path& folder, int pipe) {
    const SystemClock clock;
    Engine engine(clock, {.title = "Corvetta",
                          .screenSize = GameRun::SCREEN_SIZE,
                          .randomSeed = std::random_device()(),
                          .persistentFolder = folder});
    GameRun::GoOffline();
    const game::App app(engine);
    const devtools::DeveloperHud hud;
    const Subscription told = FrameLoop::Instance().On(Phase::Cleanup).Subscribe([&] {
        if (engine.IsQuitRequested() || !GameRun::IsAt(game::ScreenNames::MATCH3))
            return;
        // Without a display the swap may not wait for the driver: the level is on the screen once it is drawn.
        engine.FinishDrawing();
        const std::string cpuMs = fmt::format("{:.1f}", ThreadCpuMs());
        if (write(pipe, cpuMs.data(), cpuMs.size()) != static_cast<ssize_t>(cpuMs.size()))
            std::exit(EXIT_FAILURE);
        engine.Quit();
    });
    engine.Run();
    return EXIT_SUCCESS;
}

struct Start {
    /// From the start of the child to its word that the level is on the screen.
    double seconds = 0;
    /// Of the game's own thread until then, not counting what a software GL's threads did.
    double cpuSeconds = 0;
};

/// None if the child failed.
std::optional<Start> TimeChild(const std::filesystem::path& folder) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string pipeText = std::to_string(pipe[1]);
    std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(CHILD_FLAG.data()),
                                 const_cast<char*>(folder.c_str()), const_cast<char*>(pipeText.c_str()), nullptr};
    pid_t child = 0;
    const double start = WallMs();
    const int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ);
    close(pipe[1]);
    std::optional<Start> result;
    if (spawned == 0) {
        pollfd told{.fd = pipe[0], .events = POLLIN};
        std::array<char, 32> text{};
        if (poll(&told, 1, LIMIT_MS) == 1 && read(pipe[0], text.data(), text.size() - 1) > 0)
            result = Start{(WallMs() - start) / 1000, std::atof(text.data()) / 1000};
        else
            kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
            result.reset();
    }
    close(pipe[0]);
    return result;
}

int RunParent() {
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    for (int run = 0; run < RUNS; ++run) {
        const std::filesystem::path folder = GameRun::MakeFolder();
        GameRun(false, folder).SavePlayer(1, false);
        const std::optional<Start> start = TimeChild(folder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!start) {
            fmt::print(stderr, "startup-bench: the game did not show level 1\n");
            return EXIT_FAILURE;
        }
        fmt::print("run {}: level 1 on the screen {:.3f} s after the start, having taken {:.3f} s of CPU time on the "
                   "game's thread\n",
                   run + 1, start->seconds, start->cpuSeconds);
        seconds.push_back(start->seconds);
        cpuSeconds.push_back(start->cpuSeconds);
    }
    ReportFigure(fmt::format("Start to level 1 on screen, offline: median of {} starts", RUNS),
                 Percentile(seconds, 0.5), "s", Target::AtMost(TARGET_SECONDS));
    ReportFigure(fmt::format("Start to level 1 on screen, offline: slowest of {} starts", RUNS), Percentile(seconds, 1),
                 "s", Target::AtMost(TARGET_SECONDS));
    ReportFigure("Start to level 1: CPU time of the game's thread, median", Percentile(cpuSeconds, 0.5), "s");
    return EXIT_SUCCESS;
}

} // namespace
} // namespace tallowby::bench

int main(int argc, char** argv) {
    using namespace tallowby::bench;
    try {
        if (argc == 4 && argv[1] == CHILD_FLAG)
            return RunChild(argv[2], std::stoi(argv[3]));
        return RunParent();
    } catch (const std::exception& error) {
        fmt::print(stderr, "startup-bench: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
