// A seeded random player. On whatever screen or window is on top it presses buttons, taps, drags (on the board and
// across it) and goes back, while the local server is started and stopped at random and the game is now and then
// quit and started again on the same data folder. It fails on the first logged error, and on input that stays locked
// with nothing left to wait for, naming the seed, the frame, the screen, the window stack and its last actions.
//
// CORVETTA_MONKEY_FRAMES sets how many frames it plays, CORVETTA_MONKEY_SEED which seed it plays with, and
// CORVETTA_MONKEY_TRACE has each action printed; see
// docs/developer-tools.md for the long run.

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/input/InputMech.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
namespace fs = std::filesystem;

constexpr int DEFAULT_FRAMES = 30'000;
constexpr unsigned DEFAULT_SEED = 1;

// Longer than any animation, curtain or scripted pause of the game can hold input.
constexpr double UI_LOCK_LIMIT_SECONDS = 30;
constexpr double SWITCH_LIMIT_SECONDS = 60;
constexpr double BOARD_LOCK_LIMIT_SECONDS = 30;
constexpr double BOARD_NOT_READY_LIMIT_SECONDS = 60;

constexpr size_t REMEMBERED_ACTIONS = 16;
/// The certificate belongs to the server that made it; everything else in its folder is what it has kept.
constexpr std::string_view CERTIFICATE_FILE = "certificate.pem";

long long FromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::stoll(text) : fallback;
}

/// Copies a server's kept files from one folder to another, over what is there.
void CopyServerData(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (relative == CERTIFICATE_FILE)
            continue;
        if (entry.is_directory())
            fs::create_directories(to / relative);
        else
            fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
    }
}

/// The game logs each request that fails, as it does every failure that it expects. One that found no server, or
/// lost it on the way, is what this player causes.
bool IsNetworkFailure(std::string_view error) {
    return error.find(") error:\n") != std::string_view::npos &&
           error.find("\nTitle = Network error\n") != std::string_view::npos;
}

/// Since when a condition has held without a break, in the test's own time.
class Watch {
public:
    /// Answers for how long it has held.
    double Update(bool holds, double now) {
        if (!holds)
            _since.reset();
        else if (!_since)
            _since = now;
        return holds ? now - *_since : 0;
    }

private:
    std::optional<double> _since;
};

class Monkey : public LevelJourney {
protected:
    void SetUp() override {
        _frameLimit = FromEnvironment("CORVETTA_MONKEY_FRAMES", DEFAULT_FRAMES);
        _seed = static_cast<unsigned>(FromEnvironment("CORVETTA_MONKEY_SEED", DEFAULT_SEED));
        _random.seed(_seed);
        _trace = std::getenv("CORVETTA_MONKEY_TRACE") != nullptr;
    }

    void RunFrame() override {
        LevelJourney::RunFrame();
        ++_frame;
        VisitWhatIsShown();
        if (_stuck.empty())
            _stuck = WhatStaysLocked();
    }

    void Play() {
        StartServer();
        LaunchAsSavedPlayer();
        while (_frame < _frameLimit && _stuck.empty()) {
            Act();
            RunFrames(Pick(0, 20));
            std::string unexpected;
            for (const std::string& error : errors.Take())
                if (!IsNetworkFailure(error))
                    unexpected += "\n    " + error;
            ASSERT_TRUE(unexpected.empty()) << "logged errors:" << unexpected << Situation();
        }
        ASSERT_TRUE(_stuck.empty()) << _stuck << Situation();
        std::cout << fmt::format("The monkey played {} frames with seed {} and saw {} screens and {} windows:\n",
                                 _frame, _seed, _screensSeen.size(), _windowsSeen.size());
        for (const auto& name : _screensSeen)
            std::cout << "  screen " << name << '\n';
        for (const auto& name : _windowsSeen)
            std::cout << "  window " << name << '\n';
    }

private:
    // The player's record, at the start and after a quit.

    void LaunchAsSavedPlayer() {
        const int levelOrder = Pick(1, 60);
        SavePlayer([&](PlayerData& record) {
            record.level.currentLevelOrder = levelOrder;
            record.privacyAccept = true;
        });
        Remember(fmt::format("start as a player at level {}", levelOrder));
        Launch();
    }

    void Relaunch() {
        Remember("quit and start again");
        Launch();
    }

    // What the monkey does.

    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }
    float PickFloat(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }
    Vec2 AnyPoint() { return {PickFloat(0, Screen::Size().x), PickFloat(0, Screen::Size().y)}; }

    void Act() {
        // A player on a board mostly plays on it, and so wins rounds now and then.
        if (Match3ScreenCore::IsM3ScreenWorking() && TopWindow().empty() && Pick(0, 3) != 0)
            return IsBoardAtRest() ? SwipeOnBoard() : RunFrames(Pick(5, 30));
        const int roll = Pick(0, 999);
        if (roll < 380)
            PressSomeButton();
        else if (roll < 530)
            TapAnywhere();
        else if (roll < 700)
            SwipeOnBoard();
        else if (roll < 760)
            DragAcross();
        else if (roll < 830)
            GoBack();
        else if (roll < 860)
            HoldStill();
        else if (roll < 890)
            ToggleServer();
        else if (roll < 893)
            Relaunch();
        else
            Wait();
    }

    void PressSomeButton() {
        std::vector<Vec2> points;
        for (const Ref<Button>& button : Root().GetAllInChildren<Button>()) {
            const Node& node = button->GetNode();
            if (!node.IsActiveInHierarchy())
                continue;
            const Vec2 point = ScreenCenterOf(node);
            if (const Hit hit = HitTest(point); hit && hit.node->IsWithin(node))
                points.push_back(point);
        }
        if (points.empty())
            return TapAnywhere();
        const Vec2 point = points[Pick(0, static_cast<int>(points.size()) - 1)];
        Remember(fmt::format("press the button at {:.0f},{:.0f}: {}", point.x, point.y, HitTest(point).node->Path()));
        Tap(point);
    }

    void TapAnywhere() {
        const Vec2 point = AnyPoint();
        Remember(fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
        Tap(point);
    }

    /// A swipe between neighbouring cells, or a tap on one, when a board is shown; a short drag anywhere else.
    void SwipeOnBoard() {
        if (!Match3ScreenCore::IsM3ScreenWorking() || Round().Api().boardMech == nullptr) {
            const Vec2 from = AnyPoint();
            const Vec2 to = from + Vec2(PickFloat(-150, 150), PickFloat(-150, 150));
            Remember(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
            return Swipe(from, to, Pick(1, 12));
        }
        if (IsBoardAtRest() && Pick(0, 1) == 0) {
            // Good moves as well, now and then, so that rounds are won and the game leads on to what comes later.
            Remember("make a good move");
            return static_cast<void>(MakeBotMove());
        }
        const match3::GridCell cell = AnyCell();
        if (Pick(0, 3) == 0) {
            Remember(fmt::format("tap the cell {},{}", cell.row, cell.col));
            return TapCell(cell);
        }
        const match3::GridDir dir = match3::GridDir::MAIN_4_DIRS[Pick(0, 3)];
        Remember(fmt::format("swipe the cell {},{} {}", cell.row, cell.col, dir.Name()));
        Swipe(PointOf(cell), PointOf(cell.GetAdjCell(dir)), Pick(1, 6));
    }

    /// A long drag from cell to cell over the board, or across the whole screen.
    void DragAcross() {
        const bool onBoard = Match3ScreenCore::IsM3ScreenWorking() && Round().Api().boardMech != nullptr;
        const Vec2 from = onBoard ? PointOf(AnyCell()) : AnyPoint();
        const Vec2 to = onBoard ? PointOf(AnyCell()) : AnyPoint();
        Remember(fmt::format("drag across from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
        Drag(from, to, Pick(5, 40));
        RunFrames(Pick(0, 30));
        PointerUp();
    }

    static bool IsBoardAtRest() {
        const match3::MechApi& api = Round().Api();
        return TopWindow().empty() && Match3ScreenCore::Instance().IsReadyForInteraction() && api.finishMech &&
               !Outcome() && api.inputMech && api.inputMech->IsInputEnabled() && api.IsSystemStable();
    }

    match3::GridCell AnyCell() {
        const match3::GridRect area = Round().Api().BoardArea();
        return {area.row + Pick(0, std::max(area.rowCount - 1, 0)), area.col + Pick(0, std::max(area.colCount - 1, 0))};
    }

    void GoBack() {
        Remember("press back");
        PressKey(Key::Back);
    }

    void HoldStill() {
        const Vec2 point = AnyPoint();
        Remember(fmt::format("hold {:.0f},{:.0f}", point.x, point.y));
        PointerDown(point);
        RunFrames(Pick(10, 120));
        PointerUp();
    }

    void Wait() { RunFrames(Pick(20, 120)); }

    // The server, which comes and goes on one port and keeps its files in between.

    void ToggleServer() {
        if (_server)
            StopServer();
        else
            StartServer();
    }

    void StartServer() {
        try {
            _server.emplace(Folders::Instance().shipped.parent_path() / "hosted", _serverPort);
        } catch (const std::runtime_error& error) {
            // Between two runs of the server, anything on the machine may take its port for a while.
            return Remember(fmt::format("start the server, which fails: {}", error.what()));
        }
        Remember("start the server");
        if (_serverPort == 0) {
            const std::string& host = _server->Host();
            _serverPort = std::stoi(host.substr(host.rfind(':') + 1));
        }
        CopyServerData(_serverData.path, _server->dataFolder.path);
        _pointedAtServer = configuration::ConfigurationData::Instance();
    }

    void StopServer() {
        Remember("stop the server");
        CopyServerData(_server->dataFolder.path, _serverData.path);
        _server.reset();
        // The game keeps asking for the same address while nothing answers there.
        configuration::ConfigurationData::Replace(_pointedAtServer);
    }

    // What the monkey watches.

    void VisitWhatIsShown() {
        if (const BaseScreen* screen =
                ScreenManager::TryInstance() ? ScreenManager::Instance().CurrentScreen() : nullptr)
            _screensSeen.insert(screen->Name());
        if (const std::string window = TopWindow(); !window.empty())
            _windowsSeen.insert(window);
    }

    /// Empty unless input has been locked for longer than anything in the game may hold it.
    std::string WhatStaysLocked() {
        const double now = clock.Seconds();
        const auto* hider = GlobalHiderController::TryInstance();
        if (_uiLock.Update(hider && hider->IsLocked(), now) > UI_LOCK_LIMIT_SECONDS)
            return fmt::format("the interface has been locked for {:.0f} seconds", UI_LOCK_LIMIT_SECONDS);
        const auto* screens = ScreenManager::TryInstance();
        if (_switch.Update(screens && screens->SwitchInProgress(), now) > SWITCH_LIMIT_SECONDS)
            return fmt::format("a switch of screens has gone on for {:.0f} seconds", SWITCH_LIMIT_SECONDS);

        const bool onBoard = Match3ScreenCore::IsM3ScreenWorking() && TopWindow().empty() && screens != nullptr &&
                             !screens->SwitchInProgress();
        const bool roundGoesOn = onBoard && Round().Api().finishMech != nullptr && !Outcome();
        if (_boardNotReady.Update(roundGoesOn && !Match3ScreenCore::Instance().IsReadyForInteraction(), now) >
            BOARD_NOT_READY_LIMIT_SECONDS)
            return fmt::format("the board has not been ready for {:.0f} seconds", BOARD_NOT_READY_LIMIT_SECONDS);
        const match3::MechApi* api = roundGoesOn ? &Round().Api() : nullptr;
        const bool gateHeld = api && api->inputMech && !api->inputMech->IsInputEnabled() && api->IsSystemStable();
        if (_boardLock.Update(gateHeld, now) > BOARD_LOCK_LIMIT_SECONDS)
            return fmt::format("the level has taken no moves for {:.0f} seconds on a board at rest, with no window",
                               BOARD_LOCK_LIMIT_SECONDS);
        return {};
    }

    void Remember(std::string action) {
        _lastActions.push_back(
            fmt::format("frame {}: {}{}", _frame, std::move(action), _server ? "" : " (server down)"));
        if (_trace)
            std::cout << _lastActions.back() << '\n';
        if (_lastActions.size() > REMEMBERED_ACTIONS)
            _lastActions.pop_front();
    }

    std::string Situation() const {
        const BaseScreen* screen = ScreenManager::TryInstance() ? ScreenManager::Instance().CurrentScreen() : nullptr;
        std::string windows;
        for (const Ref<Window>& window : Root().GetAllInChildren<Window>())
            if (window->GetNode().IsActiveInHierarchy())
                windows += (windows.empty() ? "" : ", ") + window->GetNode().name;
        std::string text = fmt::format("\nat frame {} of seed {} (CORVETTA_MONKEY_SEED={}), on the screen '{}', "
                                       "with the windows [{}]; the last actions:",
                                       _frame, _seed, _seed, screen ? screen->Name() : "", windows);
        for (const std::string& action : _lastActions)
            text += "\n    " + action;
        return text;
    }

protected:
    std::string _stuck;

private:
    long long _frameLimit = 0;
    long long _frame = 0;
    unsigned _seed = 0;
    bool _trace = false;
    std::mt19937 _random;

    std::optional<TestServer> _server;
    int _serverPort = 0;
    TempFolder _serverData;
    configuration::ConfigurationData _pointedAtServer;

    Watch _uiLock, _switch, _boardNotReady, _boardLock;
    std::deque<std::string> _lastActions;
    std::set<std::string> _screensSeen, _windowsSeen;
};

TEST_F(Monkey, PlaysAtRandomWithoutAnErrorOrALockedInput) {
    Play();
}

// The watch itself: a lock that nothing will lift must be reported.

TEST_F(Monkey, NoticesAnInterfaceThatStaysLocked) {
    ASSERT_TRUE(LaunchAtMainScreen());
    const UiLock forgotten;
    RunSeconds(UI_LOCK_LIMIT_SECONDS - 1);
    EXPECT_EQ(_stuck, "");
    RunSeconds(2);
    EXPECT_THAT(_stuck, testing::HasSubstr("the interface has been locked"));
}

TEST_F(Monkey, NoticesABoardThatTakesNoMoves) {
    ASSERT_TRUE(StartLevel(3));
    ASSERT_TRUE(WaitForRest());
    Api().inputMech->AddLockCount();
    RunSeconds(BOARD_LOCK_LIMIT_SECONDS + 1);
    EXPECT_THAT(_stuck, testing::HasSubstr("the level has taken no moves"));
}

} // namespace
} // namespace tallowby::test
