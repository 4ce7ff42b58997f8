// What the busiest stretch of a level costs a frame: two colour bombs swapped on a full board of 12 rows by 9, which
// clear it and win the level, then magic time with every turn left. The game runs as the player has it, with its
// shipped content, on a clock that moves one sixtieth of a second a frame.
//
// Two passes over the same stretch. The first has no window and measures our own CPU time a frame: the frame itself,
// and the drawing up to the point where the vertices would be handed to GL. The second draws every frame into a
// window of 540 by 1170 pixels through whatever GL the machine has, and measures how many frames a second that leaves.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <time.h>

#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/windows/WindowManager.h"
#include "game/boot/App.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/support/TestLevel.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/Picture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby {
namespace {

using namespace game;
using match3::GridCell;

constexpr glm::ivec2 SCREEN_SIZE{540, 1170};
constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int ROWS = 12;
constexpr int COLUMNS = 9;
constexpr int TURNS = 8;
constexpr int RED = 1;
constexpr int MAX_TUTORIAL_STEP_ID = 199;
/// Of the stretch measured; it normally takes a good deal less.
constexpr double LIMIT_SECONDS = 60;

constexpr double CPU_BUDGET_MS = 2;
constexpr int DRAW_CALL_BUDGET = 60;
constexpr double FRAME_RATE_TARGET = 60;

/// The colour bombs stand side by side in the middle of the board.
constexpr GridCell FIRST_BOMB{5, 3};
constexpr GridCell SECOND_BOMB{5, 4};

match3::TestLevel BusyLevel() {
    std::vector rows(ROWS, std::string(COLUMNS, '?'));
    rows[FIRST_BOMB.row][FIRST_BOMB.col] = rows[SECOND_BOMB.row][SECOND_BOMB.col] = 'C';
    return match3::TestLevel(rows).Generators().Turns(TURNS).Goal(match3::MechId::SIMPLE_TILE, 3, RED);
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// What one frame of the stretch took.
struct Frame {
    double cpuMs = 0;
    double wallMs = 0;
    double drawCalls = 0;
};

/// The game from a fresh data folder up to the level, and the stretch itself.
class LevelRun {
public:
    explicit LevelRun(bool windowed) : _engine(_clock, Options(windowed)) {
        if (windowed)
            _engine.SetVerticalSync(false);
        Offline();
        SavePlayer();
        _app.emplace(_engine);
    }

    ~LevelRun() {
        _app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    /// Up to the board at rest. Tells what went wrong, if anything did.
    std::optional<std::string> Start() {
        const auto isAt = [](std::string_view name) {
            const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
            return screen && screen->Name() == name && !ScreenManager::Instance().SwitchInProgress();
        };
        if (!RunUntil([&] { return isAt(ScreenNames::MAIN); }, 60))
            return "the main screen did not come";

        const auto level = std::make_shared<LevelLibItem>();
        level->order = level->id = 9000;
        level->hardness = EServerLevelHardness::Casual;
        level->file = "level/made/busy.json";
        std::filesystem::create_directories(_folder / "Levels/level/made");
        std::FILE* file = std::fopen((_folder / "Levels" / level->file).c_str(), "w");
        const std::string text = BusyLevel().Text();
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);

        ScreenManager::Instance().SwitchToMatch3Screen(level, {}, false, nullptr);
        if (!RunUntil([&] { return isAt(ScreenNames::MATCH3); }, 60))
            return "the level did not load";
        if (!RunUntil([] { return Match3ScreenCore::Instance().IsReadyForInteraction() && Api().IsSystemStable(); },
                      60))
            return "the board did not come to rest";
        return std::nullopt;
    }

    /// Swaps the bombs with the pointer and plays on until the drop window, measuring each frame.
    std::vector<Frame> Play(const std::function<Frame(const std::function<void()>&)>& measure) {
        Input& input = Input::Instance();
        input.Push({.type = InputEvent::Type::PointerDown, .position = PointOf(FIRST_BOMB)});
        input.Push({.type = InputEvent::Type::PointerMove, .position = PointOf(SECOND_BOMB)});
        input.Push({.type = InputEvent::Type::PointerUp, .position = PointOf(SECOND_BOMB)});

        std::vector<Frame> frames;
        const auto isOver = [] {
            const WindowManager* windows = WindowManager::TryInstance();
            return Api().finishMech->ReportedReason() && windows && windows->HasOpenedWindows();
        };
        while (!isOver() && static_cast<double>(frames.size()) * FRAME_SECONDS < LIMIT_SECONDS)
            frames.push_back(measure([this] { RunFrame(); }));
        _magicTimeSeen = Api().magicTimeMech->turnCountLeftOnMagicTimeStart;
        return frames;
    }

    void RunFrame() {
        _clock.Advance(FRAME_SECONDS);
        _engine.RunFrame();
    }

    Engine& GetEngine() { return _engine; }
    /// The turns that magic time turned into boosters.
    int MagicTimeTurns() const { return _magicTimeSeen; }

private:
    static match3::MechApi& Api() { return Match3ScreenCore::Instance().LevelRound().Api(); }

    static Vec2 PointOf(GridCell cell) {
        return Match3ScreenCore::Scene().boardCamera->WorldToScreenPoint(BoardView::GetCellCenter(cell));
    }

    EngineOptions Options(bool windowed) const {
        return {
            .title = "Corvetta bench", .headless = !windowed, .screenSize = SCREEN_SIZE, .persistentFolder = _folder};
    }

    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvetta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a data folder");
        return pattern;
    }

    /// No server is asked for anything.
    static void Offline() {
        auto offline = configuration::ConfigurationData::Instance();
        offline.server.currentHostUrl = offline.server.productionHostUrl = offline.server.staticHost = "127.0.0.1:1";
        configuration::ConfigurationData::Replace(offline);
    }

    /// A player past the first levels and every tutorial step.
    static void SavePlayer() {
        const GameStorageController storage;
        AvatarNicknameManager nicknames;
        nicknames.Load();
        Player player;
        PlayerData& record = player.GetData();
        for (int stepId = 1; stepId <= MAX_TUTORIAL_STEP_ID; ++stepId)
            record.tutorial.closedStepIds.push_back(stepId);
        record.level.currentLevelOrder = 2;
        record.privacyAccept = true;
        player.SaveNow();
    }

    bool RunUntil(const std::function<bool()>& condition, double limitSeconds) {
        for (const double end = _clock.Seconds() + limitSeconds; !condition(); RunFrame())
            if (_clock.Seconds() >= end)
                return false;
        return true;
    }

    std::filesystem::path _folder = MakeFolder();
    ManualClock _clock;
    Engine _engine;
    std::optional<App> _app;
    int _magicTimeSeen = 0;
};

/// Our own work: the frame, then the cameras' pictures, as the renderer makes them before it calls GL.
std::optional<std::vector<Frame>> MeasureCpu() {
    LevelRun run(false);
    if (const auto failure = run.Start()) {
        fmt::print(stderr, "level-bench: {}\n", *failure);
        return std::nullopt;
    }
    DrawQueue queue;
    Picture picture;
    std::vector<Frame> frames = run.Play([&](const std::function<void()>& runFrame) {
        Frame frame;
        const double start = ThreadCpuMs();
        runFrame();
        queue.Collect();
        for (const Camera* camera : Camera::Running()) {
            const Vec2 size = camera->targetTexture ? camera->targetTexture->Size() : Screen::Size();
            queue.Paint(*camera, {Vec2(0), size}, picture);
            frame.drawCalls += static_cast<double>(picture.batches.size());
        }
        frame.cpuMs = ThreadCpuMs() - start;
        return frame;
    });
    fmt::print("magic time: {} turns left\n", run.MagicTimeTurns());
    return frames;
}

/// Everything, GL and the window included.
std::optional<std::vector<Frame>> MeasureWindow() {
    std::optional<LevelRun> run;
    try {
        run.emplace(true);
    } catch (const std::exception& error) {
        fmt::print("no window: {}\n", error.what());
        return std::nullopt;
    }
    if (const auto failure = run->Start()) {
        fmt::print(stderr, "level-bench: {}\n", *failure);
        return std::nullopt;
    }
    fmt::print("GL: {}, {}\n", run->GetEngine().Graphics().deviceName, run->GetEngine().Graphics().apiVersion);
    return run->Play([&](const std::function<void()>& runFrame) {
        Frame frame;
        const double start = WallMs();
        runFrame();
        frame.wallMs = WallMs() - start;
        frame.drawCalls = run->GetEngine().LastDrawing().drawCalls;
        return frame;
    });
}

std::vector<double> Column(const std::vector<Frame>& frames, double Frame::* field) {
    std::vector<double> values;
    for (const Frame& frame : frames)
        values.push_back(frame.*field);
    return values;
}

double MostDrawCalls(const std::vector<Frame>& frames) {
    double most = 0;
    for (const Frame& frame : frames)
        most = std::max(most, frame.drawCalls);
    return most;
}

const char* Verdict(bool isMet) {
    return isMet ? "met" : "MISSED";
}

} // namespace
} // namespace tallowby

/// Prints the figures beside their budgets. A missed budget is reported, not failed: the figures depend on the machine.
int main() {
    using namespace tallowby;

    const auto cpu = MeasureCpu();
    if (!cpu)
        return EXIT_FAILURE;
    const std::vector<double> cpuMs = Column(*cpu, &Frame::cpuMs);
    const double cpuP99 = Percentile(cpuMs, 0.99);
    const double mostCalls = MostDrawCalls(*cpu);
    fmt::print("{} frames of {} x {} board, double colour bomb and magic time\n", cpu->size(), ROWS, COLUMNS);
    fmt::print("our CPU time a frame: median {:.3f} ms, 99th percentile {:.3f} ms, most {:.3f} ms; budget {} ms: {}\n",
               Percentile(cpuMs, 0.5), cpuP99, Percentile(cpuMs, 1), CPU_BUDGET_MS, Verdict(cpuP99 <= CPU_BUDGET_MS));
    fmt::print("draw calls a frame: median {:.0f}, most {:.0f}; budget {}: {}\n",
               Percentile(Column(*cpu, &Frame::drawCalls), 0.5), mostCalls, DRAW_CALL_BUDGET,
               Verdict(mostCalls <= DRAW_CALL_BUDGET));

    if (const auto window = MeasureWindow()) {
        const std::vector<double> wallMs = Column(*window, &Frame::wallMs);
        double total = 0;
        for (const double ms : wallMs)
            total += ms;
        const double rate = 1000 * static_cast<double>(wallMs.size()) / total;
        const double p99 = Percentile(wallMs, 0.99);
        const double slowestRate = 1000 / p99;
        fmt::print("{} x {} window: {:.0f} frames a second on average; 99th percentile frame {:.2f} ms ({:.0f} a "
                   "second); most draw calls {:.0f}; target {:.0f}: {}\n",
                   SCREEN_SIZE.x, SCREEN_SIZE.y, rate, p99, slowestRate, MostDrawCalls(*window), FRAME_RATE_TARGET,
                   Verdict(slowestRate >= FRAME_RATE_TARGET));
    }
    return EXIT_SUCCESS;
}
