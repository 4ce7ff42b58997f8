// A seeded random player. On whatever screen or window is on top it presses buttons, taps, drags (on the board and
// across it) and goes back, while the local server is started and stopped at random and the game is now and then
// quit and started again, with the record that it left and with another saved player's in turn. It starts as a new
// player in one seed of three (the terms window, then the tutorial from its first step), and otherwise and on every
// second restart as a saved one at a main level, a bonus level, an opponent level or past the first island; while a
// tutorial step waits, it mostly does what the step asks. It fails on the first logged error, and on input that stays
// locked with nothing left to wait for, naming the seed, the frame, the screen, the window stack and its last actions.
//
// CORVETTA_MONKEY_FRAMES sets how many frames it plays, CORVETTA_MONKEY_SEED which seed it plays with, and
// CORVETTA_MONKEY_TRACE has each action printed; see
// docs/developer-tools.md for the long run.

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "game/app/TutorialLink.h"
#include "game/app/input/CustomInputModule.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/player/Player.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/input/InputMech.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
namespace fs = std::filesystem;

constexpr int DEFAULT_FRAMES = 30'000;
constexpr unsigned DEFAULT_SEED = 16;

// Longer than any animation, curtain or scripted pause of the game can hold input.
constexpr double UI_LOCK_LIMIT_SECONDS = 30;
constexpr double SWITCH_LIMIT_SECONDS = 60;
constexpr double BOARD_LOCK_LIMIT_SECONDS = 30;
constexpr double BOARD_NOT_READY_LIMIT_SECONDS = 60;
/// How long a tutorial step may go on after the player did what it asked for.
constexpr double STEP_AFTER_ACTION_LIMIT_SECONDS = 10;
/// How long a tutorial step may show itself before it waits for the player.
constexpr double STEP_SETTLING_SECONDS = 1;

constexpr std::string_view PLAY_BUTTON = "PlayButton";

/// The run that CI makes, and what it must reach: a change that has the monkey wander less shows here.
constexpr int CI_SCREEN_FLOOR = 5;
constexpr int CI_WINDOW_FLOOR = 17;
constexpr int CI_TUTORIAL_STEP_FLOOR = 3;

/// The main levels that a bonus level follows, as the play button of the next one leads to it: the first attack and
/// treasure search, and the first time levels.
constexpr std::array BONUS_LEVEL_ORDERS{9, 15, 25, 34, 12, 20, 30};
/// The first opponent levels.
constexpr std::array PVP_LEVEL_ORDERS{10, 20, 30, 42};
/// The first island's chapter and its quests, and the second's.
constexpr int FIRST_CHAPTER_ID = 1;
constexpr int SECOND_CHAPTER_ID = 2;
constexpr int FIRST_CHAPTER_QUESTS[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

/// Fifteen to eighteen restarts a run, half of them as a saved player, so that each of the kinds below comes up in most
/// runs.
constexpr int RESTARTS_PER_THOUSAND_ACTIONS = 12;
/// A main level's, a bonus level's, an opponent level's, and one past the first island.
constexpr int SAVED_PLAYER_KINDS = 4;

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
        LaunchAsSomePlayer();
        while (_frame < _frameLimit && _stuck.empty()) {
            Act();
            RunFrames(Pick(0, 20));
            if (std::exchange(_gameQuit, false)) {
                // As a player would, who starts it again.
                Remember("the game has quit, so start it again");
                Launch();
            }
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
        std::cout << fmt::format("  and {} tutorial steps, of which it followed {}\n", _stepsSeen.size(),
                                 _stepsFollowed.size());
    }

    /// Whether this is the run that CI makes, with the default seed and length.
    bool IsCiRun() const { return _frameLimit == DEFAULT_FRAMES && _seed == DEFAULT_SEED; }

    std::set<std::string> _screensSeen, _windowsSeen;
    std::set<int> _stepsSeen, _stepsFollowed;

    // The player's record, at the start and after a quit.

    /// A saved player who has closed every tutorial step: at a main level, at a bonus level that the next press of
    /// play leads to, at an opponent level, or past the first island. The four take turns, from one picked at random,
    /// so that a run which restarts only a few times still comes to the screens that each of them leads to.
    void LaunchAsSavedPlayer() {
        _newcomer = false;
        if (!_nextSavedPlayer)
            _nextSavedPlayer = Pick(0, SAVED_PLAYER_KINDS - 1);
        const int kind = (*_nextSavedPlayer)++ % SAVED_PLAYER_KINDS;
        if (kind == 0) {
            const int levelOrder = BONUS_LEVEL_ORDERS[Pick(0, static_cast<int>(BONUS_LEVEL_ORDERS.size()) - 1)];
            SavePlayer([&](PlayerData& record) {
                record.level = {.currentLevelOrder = levelOrder, .currentBonusLevelSubOrder = 1};
                record.privacyAccept = true;
            });
            Remember(fmt::format("start as a player at the bonus level after level {}", levelOrder - 1));
        } else if (kind == 1) {
            const int levelOrder = PVP_LEVEL_ORDERS[Pick(0, static_cast<int>(PVP_LEVEL_ORDERS.size()) - 1)];
            SaveAtLevel(levelOrder);
            Remember(fmt::format("start as a player at the opponent level {}", levelOrder));
        } else if (kind == 2) {
            const int levelOrder = Pick(20, 60);
            SavePlayer([&](PlayerData& record) {
                record.level.currentLevelOrder = levelOrder;
                record.privacyAccept = true;
                record.quests.completedQuests.assign(std::begin(FIRST_CHAPTER_QUESTS), std::end(FIRST_CHAPTER_QUESTS));
                record.quests.questChapters = {{.id = FIRST_CHAPTER_ID, .isPetAnimationShown = true}};
                record.quests.currentChapterId = SECOND_CHAPTER_ID;
            });
            Remember(fmt::format("start as a player past the first island at level {}", levelOrder));
        } else {
            const int levelOrder = Pick(1, 60);
            SaveAtLevel(levelOrder);
            Remember(fmt::format("start as a player at level {}", levelOrder));
        }
        Launch();
    }

    void SaveAtLevel(int levelOrder) {
        SavePlayer([&](PlayerData& record) {
            record.level.currentLevelOrder = levelOrder;
            record.privacyAccept = true;
        });
    }

    /// The first start of a seed is a new player's in one seed of three: no record and an empty data folder, so
    /// the terms window and then the tutorial from its first step. The engine keeps the device's preferences, its
    /// downloads and its store for as long as the test runs, so only the first start can be a new player's.
    void LaunchAsSomePlayer() {
        if (Pick(0, 2) != 0)
            return LaunchAsSavedPlayer();
        Remember("start as a new player");
        _newcomer = true;
        Launch();
    }

    /// With the record that the last run left, or as often with another saved player's: the two take turns, from
    /// one picked at random. A newcomer comes back as itself until it has won its first level.
    void Relaunch() {
        Player* player = Player::TryInstance();
        if (_newcomer && (!player || player->GetData().level.currentLevelOrder == 1)) {
            Remember("quit and start again as the newcomer");
            return Launch();
        }
        if (!_keepRecord)
            _keepRecord = Pick(0, 1) != 0;
        if (!std::exchange(*_keepRecord, !*_keepRecord))
            return LaunchAsSavedPlayer();
        Remember("quit and start again");
        Launch();
    }

    // What the monkey does.

    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }
    float PickFloat(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }
    Vec2 AnyPoint() { return {PickFloat(0, Screen::Size().x), PickFloat(0, Screen::Size().y)}; }

    void Act() {
        // Now and then, whatever it is doing, even in the middle of a round.
        if (Pick(0, 999) < RESTARTS_PER_THOUSAND_ACTIONS)
            return Relaunch();
        // A newcomer mostly does what the tutorial shows.
        if (IsStepWaiting() && Pick(0, 2) != 0)
            return FollowStep();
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
        else
            Wait();
    }

    /// A play button, the main screen's or a start window's, now and then rather than any, so that the monkey goes
    /// on to the levels and the screens after them rather than staying among the main screen's windows.
    void PressSomeButton() {
        std::vector<Vec2> points, playPoints;
        for (const Ref<Button>& button : Root().GetAllInChildren<Button>()) {
            const Node& node = button->GetNode();
            if (!node.IsActiveInHierarchy())
                continue;
            const Vec2 point = ScreenCenterOf(node);
            if (const Hit hit = HitTest(point); hit && hit.node->IsWithin(node)) {
                points.push_back(point);
                if (node.name == PLAY_BUTTON)
                    playPoints.push_back(point);
            }
        }
        if (!playPoints.empty() && Pick(0, 3) == 0)
            points = std::move(playPoints);
        if (points.empty())
            return TapAnywhere();
        const Vec2 point = points[Pick(0, static_cast<int>(points.size()) - 1)];
        Remember(fmt::format("press the button at {:.0f},{:.0f}: {}", point.x, point.y, HitTest(point).node->Path()));
        Tap(point);
    }

    /// Does what the step that waits asks for: its lit move, a press on the one button it lets through, or a tap.
    void FollowStep() {
        const TutorialStepLibItem& step = *TutorialLink::CurrentStep();
        if (step.m3Mode) {
            if (!IsBoardAtRest())
                return Wait();
            Remember(fmt::format("make the move that tutorial step {} shows", step.id));
            if (MakeBotMove())
                Followed(step.id);
            return;
        }
        if (step.actionMode) {
            const std::vector<Vec2> points = AllowedPoints();
            if (points.empty())
                return TapAnywhere();
            const Vec2 point = points[Pick(0, static_cast<int>(points.size()) - 1)];
            Remember(fmt::format("press what tutorial step {} points at, at {:.0f},{:.0f}: {}", step.id, point.x,
                                 point.y, HitTest(point).node->Path()));
            Tap(point);
            return Followed(step.id);
        }
        Remember(fmt::format("tap to go on from tutorial step {}", step.id));
        Tap(AnyPoint());
        Followed(step.id);
    }

    void Followed(int stepId) {
        _stepsFollowed.insert(stepId);
        if (!_followedStep)
            _followedStep = {stepId, clock.Seconds()};
    }

    /// The centres of the buttons on top that a press reaches, with the tutorial's filter on.
    static std::vector<Vec2> AllowedPoints() {
        const auto& filter = PointerRouter::Instance().pressFilter;
        std::vector<Vec2> points;
        for (const Ref<Button>& button : Root().GetAllInChildren<Button>()) {
            const Node& node = button->GetNode();
            if (!node.IsActiveInHierarchy())
                continue;
            const Vec2 point = ScreenCenterOf(node);
            if (const Hit hit = HitTest(point); hit && hit.node->IsWithin(node) && (!filter || filter(*hit.node)))
                points.push_back(point);
        }
        return points;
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
        // The game quits when the terms are refused, which only ends a run that has a window; and on its own quit
        // button, which the engine is told only once in a test.
        const bool termsShown = World::Instance().FindActive("TermsAgreementWindow") != nullptr;
        if (std::exchange(_termsShown, termsShown) && !termsShown && Player::TryInstance() &&
            !Player::Instance().GetData().privacyAccept)
            _gameQuit = true;
        if (engine.IsQuitRequested() && !std::exchange(_quitSeen, true))
            _gameQuit = true;
    }

    static bool IsHiderShown() { return World::Instance().FindActive("TutorialHider") != nullptr; }
    static bool IsBubbleShown() { return World::Instance().FindActive("TutorialBubble") != nullptr; }

    /// A tutorial step has shown what it shows and waits for the player. It holds input for as long as that takes:
    /// a tap step the whole interface, a button step all but its button, and the board's and the interface's locks
    /// beside it. That is no fault; one that does not end once the player has done what it asks for is.
    bool IsStepWaiting() const {
        return _stepShown.has_value() && clock.Seconds() - *_stepShown >= STEP_SETTLING_SECONDS;
    }

    /// Empty unless input has been locked for longer than anything in the game may hold it.
    std::string WhatStaysLocked() {
        const double now = clock.Seconds();
        const LibPtr<TutorialStepLibItem> step = TutorialLink::CurrentStep();
        const bool stepShown = step && IsHiderShown() && (step->bubble.text.empty() || IsBubbleShown());
        if (!stepShown)
            _stepShown.reset();
        else if (!_stepShown)
            _stepShown = now;
        if (const int stepId = step ? step->id : 0; std::exchange(_playingStepId, stepId) != stepId && step) {
            _stepsSeen.insert(stepId);
            Remember(fmt::format("tutorial step {} begins, over the windows [{}]", stepId, TopWindow()));
        }
        if (_followedStep && (!step || step->id != _followedStep->first))
            _followedStep.reset();
        if (_followedStep && now - _followedStep->second > STEP_AFTER_ACTION_LIMIT_SECONDS)
            return fmt::format("tutorial step {} has gone on for {:.0f} seconds after the player did what it asks for",
                               _followedStep->first, STEP_AFTER_ACTION_LIMIT_SECONDS);
        // Nothing of the tutorial may stay once no step plays.
        const auto* filter = CustomInputModule::TryInstance();
        if (_leftOver.Update(!step && ((filter && !filter->allowEveryObjects) || IsHiderShown()), now) >
            UI_LOCK_LIMIT_SECONDS)
            return fmt::format("the tutorial's filter or hider has stayed for {:.0f} seconds with no step playing",
                               UI_LOCK_LIMIT_SECONDS);
        // A step's button that no press can reach leaves the player nothing to do.
        const bool buttonStep = IsStepWaiting() && step->actionMode && !step->m3Mode;
        if (_unreachable.Update(buttonStep && AllowedPoints().empty(), now) > UI_LOCK_LIMIT_SECONDS)
            return fmt::format("tutorial step {} has waited {:.0f} seconds for a button that no press reaches",
                               step->id, UI_LOCK_LIMIT_SECONDS);
        // A lit move is the player's to make on a board that must still take it.
        const bool waitsForPlayer = IsStepWaiting() && !step->m3Mode;

        const auto* hider = GlobalHiderController::TryInstance();
        if (_uiLock.Update(hider && hider->IsLocked() && !waitsForPlayer, now) > UI_LOCK_LIMIT_SECONDS)
            return fmt::format("the interface has been locked for {:.0f} seconds", UI_LOCK_LIMIT_SECONDS);
        const auto* screens = ScreenManager::TryInstance();
        if (_switch.Update(screens && screens->SwitchInProgress(), now) > SWITCH_LIMIT_SECONDS)
            return fmt::format("a switch of screens has gone on for {:.0f} seconds", SWITCH_LIMIT_SECONDS);

        const bool onBoard = Match3ScreenCore::IsM3ScreenWorking() && TopWindow().empty() && screens != nullptr &&
                             !screens->SwitchInProgress() && !waitsForPlayer;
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

    int _playingStepId = 0;
    bool _termsShown = false, _quitSeen = false, _gameQuit = false;
    /// Which kind of saved player the next start as one is, and whether the next restart keeps the record.
    std::optional<int> _nextSavedPlayer;
    std::optional<bool> _keepRecord;
    bool _newcomer = false;
    Watch _uiLock, _switch, _boardNotReady, _boardLock, _leftOver, _unreachable;
    /// Since when the step that plays has been shown.
    std::optional<double> _stepShown;
    /// The step whose action the player made, and when.
    std::optional<std::pair<int, double>> _followedStep;
    std::deque<std::string> _lastActions;
};

TEST_F(Monkey, PlaysAtRandomWithoutAnErrorOrALockedInput) {
    ASSERT_NO_FATAL_FAILURE(Play());
    if (!IsCiRun())
        return;
    EXPECT_GE(_screensSeen.size(), CI_SCREEN_FLOOR);
    EXPECT_GE(_windowsSeen.size(), CI_WINDOW_FLOOR);
    EXPECT_GE(_stepsFollowed.size(), CI_TUTORIAL_STEP_FLOOR);
    EXPECT_TRUE(_windowsSeen.contains("TermsAgreementWindow"));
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

TEST_F(Monkey, NoticesATutorialFilterLeftWithNoStep) {
    ASSERT_TRUE(LaunchAtMainScreen());
    CustomInputModule::Instance().allowEveryObjects = false;
    RunSeconds(UI_LOCK_LIMIT_SECONDS + 1);
    EXPECT_THAT(_stuck, testing::HasSubstr("the tutorial's filter or hider has stayed"));
}

// A step that waits for the player holds input for as long as that takes, and that is no fault.
TEST_F(Monkey, TakesTutorialStepsThatWaitForThePlayerForNoFault) {
    SavePlayer([](PlayerData& record) {
        std::erase_if(record.tutorial.closedStepIds, [](int id) { return id <= 3; });
        record.level.currentLevelOrder = 2;
        record.privacyAccept = true;
    });
    Launch();
    const auto waitForStep = [&](int id) {
        return RunUntil(
            [&] { return TutorialLink::IsPlaying() && TutorialLink::CurrentStep()->id == id && IsStepWaiting(); }, 60);
    };
    // A tap step, which holds the whole interface.
    ASSERT_TRUE(waitForStep(1));
    RunSeconds(UI_LOCK_LIMIT_SECONDS * 2);
    EXPECT_EQ(_stuck, "");
    Tap(Screen::Size() / 2.0f);
    // A button step, which lets only its button through.
    ASSERT_TRUE(waitForStep(2));
    RunSeconds(UI_LOCK_LIMIT_SECONDS * 2);
    EXPECT_EQ(_stuck, "");
    EXPECT_EQ(AllowedPoints().size(), 1u);
}

} // namespace
} // namespace tallowby::test
