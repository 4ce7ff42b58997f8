// How much memory the game keeps resident while a player goes through the campaign in one sitting, with the screen of
// 540 by 1170 pixels drawn through the machine's GL (software GL on a machine without a graphics card) every tenth
// frame, as a screenshot is.
//
// The player starts on the main screen and plays the shipped levels 1 to 60 in order, each on the screen on which the
// campaign meets it, with the round that the bot won there (kept in tests/replays/campaign), and goes back to the main
// screen by taking the level's reward. The resident set is read on the main screen after each level; what it grows by
// from the 10th level to the 60th shows what the levels leave behind.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "bench/support/Figures.h"
#include "bench/support/GameRun.h"
#include "bench/support/Measures.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/data/library/LevelLibraries.h"
#include "game/level/Match3ScreenCore.h"
#include "match3/core/BaseM3.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/Replay.h"
#include "match3/rules/finish/FinishMech.h"
#include "platform/render/Renderer.h"

namespace tallowby::bench {
namespace {

using namespace game;

constexpr int LEVEL_COUNT = 60;
constexpr int FIRST_COUNTED_LEVEL = 10;
/// Of one level's round, in the game's time.
constexpr double ROUND_LIMIT_SECONDS = 600;
/// On the main screen after a level, before the resident set is read: past the renderer's second release of what the
/// screen no longer draws, which comes a while after the switch.
constexpr double SETTLE_SECONDS = platform::Renderer::SETTLING_SECONDS + 1;

/// Every frame of that many is drawn: enough for every picture to reach GL, and for the sitting not to take an hour
/// under software GL.
constexpr int DRAWN_FRAME_SPACING = 10;

constexpr double PEAK_TARGET_MB = 350;
constexpr double GROWTH_TARGET_PERCENT = 5;

const std::filesystem::path SOURCE_DIR = CORVETTA_SOURCE_DIR;

/// The round that the bot won on the level of that file, as "level/main/007.json".
ReplayPtr WonRound(const std::string& levelFile) {
    std::ifstream file(SOURCE_DIR / "tests/replays/campaign" /
                       (std::filesystem::path(levelFile).stem().string() + ".txt"));
    std::string code;
    file >> code;
    const auto replay = std::make_shared<match3::Replay>();
    match3::DecodeErrorType error{};
    if (!match3::BaseM3::Instance()->GetReplayDecoder().TryLoadReplayFromString(code, *replay, error))
        return nullptr;
    return replay;
}

/// Empty while the round goes on, or before it has begun.
std::optional<match3::FinishReason> Outcome() {
    const match3::FinishMech* finish = Match3ScreenCore::Instance().LevelRound().Api().finishMech;
    return finish ? finish->ReportedReason() : std::nullopt;
}

/// Plays the level of that order and goes back to the main screen. Tells what went wrong, if anything did.
std::optional<std::string> PlayLevel(GameRun& run, int order) {
    const auto level = LevelLibrary::Instance().GetItemByOrder(order);
    if (!level)
        return fmt::format("the library has no level {}", order);
    const ReplayPtr replay = WonRound(level->file);
    if (!replay)
        return fmt::format("no won round is kept for {}", level->file);

    ScreenManager& screens = ScreenManager::Instance();
    std::string_view screen = ScreenNames::MATCH3;
    if (level->IsPvp()) {
        screens.SwitchToMatch3PvpScreen(level, {2, "Mara"}, {}, true, replay);
        screen = ScreenNames::MATCH3_PVP;
    } else {
        screens.SwitchToMatch3Screen(level, {}, true, replay);
    }
    run.RunFrame();
    if (!run.WaitForScreen(screen))
        return fmt::format("level {} did not open", order);
    if (!run.RunUntil([] { return Outcome().has_value(); }, ROUND_LIMIT_SECONDS))
        return fmt::format("the round of level {} did not end", order);
    if (Outcome() != match3::FinishReason::Victory)
        return fmt::format("the kept round of level {} did not win it", order);

    if (!run.WaitForWindow("DropWindow") || !run.Press("DropWindow/GetButton"))
        return fmt::format("the reward of level {} could not be taken", order);
    if (!run.WaitForScreen(ScreenNames::MAIN))
        return fmt::format("the main screen did not come back after level {}", order);
    run.RunSeconds(SETTLE_SECONDS);
    return std::nullopt;
}

int Measure() {
    GameRun run(false);
    int frame = 0;
    const Subscription drawing = FrameLoop::Instance().On(Phase::Render).Subscribe([&] {
        if (++frame % DRAWN_FRAME_SPACING == 0)
            run.GetEngine().Screenshot();
    });
    run.SavePlayer(2);
    run.Launch();
    if (!run.WaitForScreen(ScreenNames::MAIN)) {
        fmt::print(stderr, "memory-bench: the main screen did not come\n");
        return EXIT_FAILURE;
    }
    const GraphicsFacts graphics = run.GetEngine().Graphics();
    fmt::print("GL: {}, {}; on the main screen at first: {:.0f} MB resident\n", graphics.deviceName,
               graphics.apiVersion, ResidentMb());

    double firstCounted = 0;
    const double start = WallMs();
    for (int order = 1; order <= LEVEL_COUNT; ++order) {
        if (const auto failure = PlayLevel(run, order)) {
            fmt::print(stderr, "memory-bench: {}\n", *failure);
            return EXIT_FAILURE;
        }
        const double resident = ResidentMb();
        fmt::print("after level {}: {:.0f} MB resident, {:.0f} MB at most so far ({:.0f} s)\n", order, resident,
                   PeakResidentMb(), (WallMs() - start) / 1000);
        std::fflush(stdout);
        if (order == FIRST_COUNTED_LEVEL)
            firstCounted = resident;
    }
    const double last = ResidentMb();
    ReportFigure("Memory: most resident at once over 60 levels, drawn by GL", PeakResidentMb(), "MB",
                 Target::AtMost(PEAK_TARGET_MB));
    ReportFigure(
        fmt::format("Memory: resident set's growth from level {} to level {}", FIRST_COUNTED_LEVEL, LEVEL_COUNT),
        100 * (last - firstCounted) / firstCounted, "%", Target::AtMost(GROWTH_TARGET_PERCENT));
    return EXIT_SUCCESS;
}

} // namespace
} // namespace tallowby::bench

int main() {
    try {
        return tallowby::bench::Measure();
    } catch (const std::exception& error) {
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "memory-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
