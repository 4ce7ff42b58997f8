// What the busiest stretch of a level costs a frame: two colour bombs swapped on a full board of 12 rows by 9, which
// clear it and win the level, then magic time with every turn left. The game runs as the player has it, with its
// shipped content, on a clock that moves one sixtieth of a second a frame.
//
// Two passes over the same stretch. The first has no window and measures our own CPU time a frame: the frame itself,
// and the drawing up to the point where the vertices would be handed to GL. The second draws every frame into a
// window of 540 by 1170 pixels through whatever GL the machine has, and measures how many frames a second that leaves.
// A frame is timed until GL has drawn it, as a window's swap waits for: a window without a display does not wait, and
// software GL would then draw a dozen frames at once in a later one.
// Each pass also measures the board at rest first, to tell the stretch's cost from that of the level's picture alone.
// With software GL the window's figures depend on what else the machine is doing: run it on an idle one.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "bench/support/Figures.h"
#include "bench/support/Measures.h"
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
using bench::Percentile;
using bench::ProcessCpuMs;
using bench::ThreadCpuMs;
using bench::WallMs;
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
/// Of the board at rest, before the swap.
constexpr int IDLE_FRAMES = 120;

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

/// What one frame of the stretch took.
struct Frame {
    /// Ours alone without a window; with one, of every thread.
    double cpuMs = 0;
    double wallMs = 0;
    double drawCalls = 0;
    /// How many times the screen's area was painted over.
    double screens = 0;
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

    using Measure = std::function<Frame(const std::function<void()>&)>;

    /// The board at rest, for comparison.
    std::vector<Frame> Idle(const Measure& measure) {
        std::vector<Frame> frames;
        for (int i = 0; i < IDLE_FRAMES; ++i)
            frames.push_back(measure([this] { RunFrame(); }));
        return frames;
    }

    /// Swaps the bombs with the pointer and plays on until the drop window, measuring each frame.
    std::vector<Frame> Play(const Measure& measure) {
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

/// Keeps the part of a convex polygon below or above `limit` on one axis, as GL's clipping does.
std::vector<Vec2> ClipSide(const std::vector<Vec2>& polygon, int axis, float limit, bool keepsBelow) {
    std::vector<Vec2> kept;
    const auto isInside = [&](Vec2 point) { return keepsBelow ? point[axis] <= limit : point[axis] >= limit; };
    for (size_t k = 0; k < polygon.size(); ++k) {
        const Vec2 from = polygon[k];
        const Vec2 to = polygon[(k + 1) % polygon.size()];
        if (isInside(from))
            kept.push_back(from);
        if (isInside(from) != isInside(to))
            kept.push_back(glm::mix(from, to, (limit - from[axis]) / (to[axis] - from[axis])));
    }
    return kept;
}

/// The share of the screen's area that a camera's picture paints, counting each overlap: what software GL spends its
/// time on.
double ScreensCovered(const Picture& picture) {
    const Vec2 viewportSize = picture.viewport.Size();
    double pixels = 0;
    for (size_t quad = 0; quad + 3 < picture.vertices.size(); quad += 4) {
        std::vector<Vec2> corners;
        for (size_t k = 0; k < 4; ++k) {
            const glm::vec4 clip = picture.worldToClip * glm::vec4(picture.vertices[quad + k].position, 1);
            corners.push_back((Vec2(clip) / clip.w * 0.5f + 0.5f) * viewportSize);
        }
        for (int axis = 0; axis < 2; ++axis) {
            corners = ClipSide(corners, axis, 0, false);
            corners = ClipSide(corners, axis, viewportSize[axis], true);
        }
        double twiceArea = 0;
        for (size_t k = 0; k < corners.size(); ++k) {
            const Vec2 next = corners[(k + 1) % corners.size()];
            twiceArea += corners[k].x * next.y - next.x * corners[k].y;
        }
        pixels += std::abs(twiceArea) / 2;
    }
    return pixels / (static_cast<double>(SCREEN_SIZE.x) * SCREEN_SIZE.y);
}

/// The frames of the board at rest and of the stretch itself.
struct Stretch {
    std::vector<Frame> idle;
    std::vector<Frame> busy;
};

std::optional<Stretch> Measure(LevelRun& run, const LevelRun::Measure& measure) {
    if (const auto failure = run.Start()) {
        fmt::print(stderr, "level-bench: {}\n", *failure);
        return std::nullopt;
    }
    Stretch stretch;
    stretch.idle = run.Idle(measure);
    stretch.busy = run.Play(measure);
    return stretch;
}

/// Our own work: the frame, then the cameras' pictures, as the renderer makes them before it calls GL.
std::optional<Stretch> MeasureCpu() {
    LevelRun run(false);
    DrawQueue queue;
    Picture picture;
    auto stretch = Measure(run, [&](const std::function<void()>& runFrame) {
        Frame frame;
        double start = ThreadCpuMs();
        runFrame();
        queue.Collect();
        for (const Camera* camera : Camera::Running()) {
            const Vec2 size = camera->targetTexture ? camera->targetTexture->Size() : Screen::Size();
            queue.Paint(*camera, {Vec2(0), size}, picture);
            frame.cpuMs += ThreadCpuMs() - start;
            frame.drawCalls += static_cast<double>(picture.batches.size());
            frame.screens += ScreensCovered(picture);
            start = ThreadCpuMs();
        }
        frame.cpuMs += ThreadCpuMs() - start;
        return frame;
    });
    if (stretch)
        fmt::print("magic time began with {} turns left\n", run.MagicTimeTurns());
    return stretch;
}

/// Everything, GL and the window included.
std::optional<Stretch> MeasureWindow() {
    std::optional<LevelRun> run;
    try {
        run.emplace(true);
    } catch (const std::exception& error) {
        fmt::print("no window: {}\n", error.what());
        return std::nullopt;
    }
    fmt::print("GL: {}, {}\n", run->GetEngine().Graphics().deviceName, run->GetEngine().Graphics().apiVersion);
    return Measure(*run, [&](const std::function<void()>& runFrame) {
        Frame frame;
        const double start = WallMs();
        const double cpuStart = ProcessCpuMs();
        runFrame();
        run->GetEngine().FinishDrawing();
        frame.wallMs = WallMs() - start;
        frame.cpuMs = ProcessCpuMs() - cpuStart;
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

const char* Verdict(bool isMet) {
    return isMet ? "met" : "MISSED";
}

void ReportCpu(const char* what, const std::vector<Frame>& frames) {
    const std::vector<double> cpuMs = Column(frames, &Frame::cpuMs);
    const std::vector<double> drawCalls = Column(frames, &Frame::drawCalls);
    const std::vector<double> screens = Column(frames, &Frame::screens);
    const double p99 = Percentile(cpuMs, 0.99);
    const double mostCalls = Percentile(drawCalls, 1);
    fmt::print("{}, {} frames:\n", what, frames.size());
    fmt::print("  our CPU time a frame: median {:.3f} ms, 99th percentile {:.3f} ms, most {:.3f} ms; budget {} ms at "
               "the 99th percentile: {}\n",
               Percentile(cpuMs, 0.5), p99, Percentile(cpuMs, 1), CPU_BUDGET_MS, Verdict(p99 <= CPU_BUDGET_MS));
    fmt::print("  draw calls a frame: median {:.0f}, most {:.0f}; budget {}: {}\n", Percentile(drawCalls, 0.5),
               mostCalls, DRAW_CALL_BUDGET, Verdict(mostCalls <= DRAW_CALL_BUDGET));
    fmt::print("  screens painted a frame, overlaps counted: median {:.2f}, most {:.2f}\n", Percentile(screens, 0.5),
               Percentile(screens, 1));
    bench::ReportFigure(fmt::format("Level, {}: our CPU time a frame, 99th percentile", what), p99, "ms",
                        bench::Target::AtMost(CPU_BUDGET_MS));
    bench::ReportFigure(fmt::format("Level, {}: draw calls a frame, most", what), mostCalls, "",
                        bench::Target::AtMost(DRAW_CALL_BUDGET));
}

void ReportWindow(const char* what, const std::vector<Frame>& frames) {
    const std::vector<double> wallMs = Column(frames, &Frame::wallMs);
    double total = 0;
    for (const double ms : wallMs)
        total += ms;
    const double p99 = Percentile(wallMs, 0.99);
    fmt::print("{}, {} x {} window, {} frames:\n", what, SCREEN_SIZE.x, SCREEN_SIZE.y, frames.size());
    fmt::print("  {:.0f} frames a second on average; frame median {:.2f} ms, 99th percentile {:.2f} ms ({:.0f} a "
               "second); target {:.0f} a second at the 99th percentile: {}\n",
               1000 * static_cast<double>(wallMs.size()) / total, Percentile(wallMs, 0.5), p99, 1000 / p99,
               FRAME_RATE_TARGET, Verdict(1000 / p99 >= FRAME_RATE_TARGET));
    const std::vector<double> cpuMs = Column(frames, &Frame::cpuMs);
    fmt::print("  CPU time a frame in all threads, GL's included: median {:.2f} ms, 99th percentile {:.2f} ms\n",
               Percentile(cpuMs, 0.5), Percentile(cpuMs, 0.99));
    // Software GL has some batches drawn in parts that read a mipmap level each.
    const std::vector<double> drawCalls = Column(frames, &Frame::drawCalls);
    const double mostCalls = Percentile(drawCalls, 1);
    fmt::print("  draw calls a frame as GL makes them: median {:.0f}, most {:.0f}; budget {}: {}\n",
               Percentile(drawCalls, 0.5), mostCalls, DRAW_CALL_BUDGET, Verdict(mostCalls <= DRAW_CALL_BUDGET));
    bench::ReportFigure(fmt::format("Level, {}, drawn by GL: draw calls a frame, most", what), mostCalls, "",
                        bench::Target::AtMost(DRAW_CALL_BUDGET));
    bench::ReportFigure(fmt::format("Level, {}, drawn by GL: frames a second at the 99th percentile", what), 1000 / p99,
                        "", bench::Target::AtLeast(FRAME_RATE_TARGET));
}

} // namespace
} // namespace tallowby

/// Prints the figures beside their budgets. A missed budget is reported, not failed: the figures depend on the machine.
int main() {
    using namespace tallowby;
    const auto cpu = MeasureCpu();
    if (!cpu)
        return EXIT_FAILURE;
    ReportCpu("Board at rest", cpu->idle);
    ReportCpu("Double colour bomb, then magic time", cpu->busy);
    if (const auto window = MeasureWindow()) {
        ReportWindow("Board at rest", window->idle);
        ReportWindow("Double colour bomb, then magic time", window->busy);
    }
    return EXIT_SUCCESS;
}
