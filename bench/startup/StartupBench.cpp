// How long a player waits, from the moment the game's process is started, for the first level to be on the screen,
// with no server to be had.
//
// Each run starts this program anew as a child process, which puts the game together as the `corvetta` binary does
// (the engine with a real window and the system clock, the application and the developer HUD) and runs its frame loop
// at the game's own pace. The child tells through a pipe once a frame has been drawn in which the level screen is the
// current one and its switch has ended; the time is taken by the parent, from just before it starts the child, so
// loading the program and its libraries counts too. The child's data folder holds the record of a player who has
// accepted the terms and has not yet won level 1, so the game starts straight into that level, as it does for a new
// player once the terms window is closed. The same starts are timed again with a record that another copy of the game
// wrote with one member that this one does not know, an object of many members, which the game reads and leaves.

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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
#include "game/data/common/GameStorageController.h"
#include "game/data/player/Player.h"
#include "platform/files/Preferences.h"

extern char** environ;

namespace tallowby::bench {
namespace {

constexpr int RUNS = 5;
constexpr double TARGET_SECONDS = 1.5;
/// A child that has not shown the level by then has failed.
constexpr int LIMIT_MS = 60'000;
constexpr std::string_view CHILD_FLAG = "--child";
/// A record of 2.4 MB: reading and deciphering it may cost the start a fraction of a second, where reading that took
/// time growing with the square of an object's members cost it over 30 s.
constexpr int UNKNOWN_MEMBERS = 120'000;
constexpr double UNKNOWN_MEMBERS_TARGET_SECONDS = 2;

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

/// The player's record as saved, with a member added that holds an object of `members` members.
void AddUnknownObject(const std::filesystem::path& folder, int members) {
    const GameRun run(false, folder);
    const game::GameStorageController storage;
    auto& local = game::GameStorageController::LocalStorage();
    std::string text = local.LoadSecure(game::Player::PLAYER_DATA_FIELD).data.value();
    text.pop_back(); // the record's closing brace
    text += R"(,"fromAnotherCopy":{)";
    for (int member = 0; member < members; ++member)
        text += fmt::format(R"({}"key{}":{})", member == 0 ? "" : ",", member, member);
    text += "}}";
    local.SaveSecure(game::Player::PLAYER_DATA_FIELD, text);
    Preferences::Instance().Save();
}

/// The starts, each from a fresh folder that `prepare` fills; none if the game did not show the level.
std::optional<std::vector<Start>> TimeStarts(std::string_view what,
                                             const std::function<void(const std::filesystem::path&)>& prepare) {
    std::vector<Start> starts;
    for (int run = 0; run < RUNS; ++run) {
        const std::filesystem::path folder = GameRun::MakeFolder();
        prepare(folder);
        const std::optional<Start> start = TimeChild(folder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!start) {
            fmt::print(stderr, "startup-bench: the game did not show level 1{}\n", what);
            return std::nullopt;
        }
        fmt::print("run {}{}: level 1 on the screen {:.3f} s after the start, having taken {:.3f} s of CPU time on the "
                   "game's thread\n",
                   run + 1, what, start->seconds, start->cpuSeconds);
        starts.push_back(*start);
    }
    return starts;
}

int RunParent() {
    const auto plain = TimeStarts("", [](const auto& folder) { GameRun(false, folder).SavePlayer(1, false); });
    const std::string withUnknown = fmt::format(", with a record that holds an object of {} members", UNKNOWN_MEMBERS);
    const auto unknown = TimeStarts(withUnknown, [](const auto& folder) {
        GameRun(false, folder).SavePlayer(1, false);
        AddUnknownObject(folder, UNKNOWN_MEMBERS);
    });
    if (!plain || !unknown)
        return EXIT_FAILURE;
    const auto seconds = [](const std::vector<Start>& starts) {
        std::vector<double> each;
        for (const Start& start : starts)
            each.push_back(start.seconds);
        return each;
    };
    std::vector<double> cpuSeconds;
    for (const Start& start : *plain)
        cpuSeconds.push_back(start.cpuSeconds);
    ReportFigure(fmt::format("Start to level 1 on screen, offline: median of {} starts", RUNS),
                 Percentile(seconds(*plain), 0.5), "s", Target::AtMost(TARGET_SECONDS));
    ReportFigure(fmt::format("Start to level 1 on screen, offline: slowest of {} starts", RUNS),
                 Percentile(seconds(*plain), 1), "s", Target::AtMost(TARGET_SECONDS));
    ReportFigure("Start to level 1: CPU time of the game's thread, median", Percentile(cpuSeconds, 0.5), "s");
    ReportFigure(fmt::format("The same{}: median of {} starts", withUnknown, RUNS), Percentile(seconds(*unknown), 0.5),
                 "s", Target::AtMost(UNKNOWN_MEMBERS_TARGET_SECONDS));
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
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "startup-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
