#include "game/app/assets/GameAssetsController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/MoviesLibrary.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/overlays/LevelTimeAlertOverlay.h"
#include "game/level/panels/LevelTimeGoalsPanel.h"
#include "game/level/panels/LevelTimeTimerPanel.h"
#include "game/level/screens/Match3TimeScreen.h"
#include "game/level/views/round/MagicTimeMechView.h"
#include "journeys/LevelJourney.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/rules/MechId.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/turn/TimeMech.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"

namespace tallowby::test {
namespace {

using namespace game;

constexpr int TIME_LEVEL = 9100;
/// How long the time level's loss is announced.
constexpr double LOSS_NOTICE_SECONDS = 2.115;

class LevelScreens : public LevelJourney {
protected:
    void SetUp() override {
        ASSERT_TRUE(LaunchIntoFirstLevel());
        Progress().FinishStandardLevel(false);
    }

    static LevelController& Progress() { return Player::Instance().Level(); }
    static int Order() { return Player::Instance().GetData().level.currentLevelOrder; }
    static int Lives() { return Player::Instance().Lives().Count(); }

    /// Until the switch that has just been asked for is over.
    testing::AssertionResult WaitForSwitch(std::string_view screen) {
        RunFrames(2);
        if (!RunUntil([] { return !ScreenManager::Instance().SwitchInProgress(); }))
            return testing::AssertionFailure() << "the switch did not end";
        return WaitForScreen(screen);
    }

    /// On a plain board: the views of the sea battle are not the screen's concern.
    testing::AssertionResult PlayOpponentLevel(const AvatarNicknameManager::PairData& opponent) {
        const auto level = MakeLevelItem(match3::TestLevel::Plain(9, 9).Turns(16));
        level->hardness = EServerLevelHardness::Pvp;
        ScreenManager::Instance().SwitchToMatch3PvpScreen(level, opponent, {}, false, {});
        const testing::AssertionResult isThere = WaitForSwitch(ScreenNames::MATCH3_PVP);
        return isThere ? WaitForBoard() : isThere;
    }

    /// A shipped time level with the parrot's movie.
    testing::AssertionResult PlayTimeLevel() {
        const auto level = std::make_shared<LevelTimeLibItem>();
        level->id = TIME_LEVEL;
        level->movie = 1;
        level->file = "levelTime/main/001.json";
        level->winDescription = "The chest is yours!";
        _timeLevel = level;
        ScreenManager::Instance().SwitchToMatch3TimeScreen(level, false, {});
        return WaitForSwitch(ScreenNames::MATCH3_TIME);
    }

    void ExpectErrors(std::vector<std::string_view> expected) {
        const std::vector<std::string> taken = errors.Take();
        EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.end()), taken);
    }

    static std::string Timer() { return TextOf("Match3TimeScreenUi/TimerPanel/Time"); }

    LibPtr<LevelTimeLibItem> _timeLevel;
};

TEST_F(LevelScreens, AnOpponentIsFoughtOnTheSeaAndALossOffersTheSameOneAgain) {
    const int lives = Lives();
    ASSERT_TRUE(PlayOpponentLevel({2, "Barnacle Bill"}));
    EXPECT_EQ(TextOf("Match3PvpScreenUi/OpponentPanel/Nickname"), "Barnacle Bill");
    EXPECT_TRUE(FindOnCanvas("Match3PvpScreenUi/GoalsPanel").empty());
    Screenshot("level-opponent");

    Round().TryTriggerInputAction(match3::DbgLoseAction());
    ASSERT_TRUE(WaitForWindow("GetMoreMovesWindow", 60));
    ASSERT_TRUE(Press("GetMoreMovesWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow("StartPvpLevelWindow"));
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_EQ(TextOf("StartPvpLevelWindow/Name"), "Barnacle Bill");
    Screenshot("level-opponent-restart");
    Tap({4, 4});
    RunSeconds(1);
    EXPECT_EQ(TopWindow(), "StartPvpLevelWindow") << "a press outside leaves it open";

    ASSERT_TRUE(Press("StartPvpLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForSwitch(ScreenNames::MATCH3_PVP));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(TextOf("Match3PvpScreenUi/OpponentPanel/Nickname"), "Barnacle Bill");

    Round().TryTriggerInputAction(match3::QuitAction());
    ASSERT_TRUE(WaitForWindow("StartPvpLevelWindow", 60));
    EXPECT_EQ(Lives(), lives - 2) << "a quit costs a life too";
    ASSERT_TRUE(Press("StartPvpLevelWindow/CloseButton"));
    EXPECT_TRUE(WaitForSwitch(ScreenNames::MAIN));
}

TEST_F(LevelScreens, AWonOpponentLevelGivesItsDropAndLeadsToTheMainScreen) {
    const int order = Order();
    ASSERT_TRUE(PlayOpponentLevel({1, "Salty Sue"}));
    Round().TryTriggerInputAction(match3::DbgWinAction());
    ASSERT_TRUE(WaitForWindow("DropWindow", 60));
    EXPECT_EQ(Order(), order + 1);
}

TEST_F(LevelScreens, ATimeLevelCountsDownAndALossShowsZeroAndCostsNoLife) {
    const int lives = Lives();
    ASSERT_TRUE(PlayTimeLevel());
    EXPECT_TRUE(Match3ScreenCore::Instance().IsReadyForInteraction()) << "the board takes moves at once";
    EXPECT_EQ(Timer(), "01:00");
    EXPECT_EQ(TextOf("Match3TimeScreenUi/GoalsPanel/Progress"), "0 / 90");
    Screenshot("level-time");
    const Ref<LevelTimeAlertOverlay> alert = LevelTimeAlertOverlay::CurrentInstance();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->GetNode().IsActive());

    ASSERT_TRUE(RunUntil([] { return Timer() == "00:09"; }, 70));
    EXPECT_TRUE(alert->GetNode().IsActive()) << "the last ten seconds pulse";
    Screenshot("level-time-alert");

    ASSERT_TRUE(RunUntil([] { return Outcome().has_value(); }, 40));
    const double lost = clock.Seconds();
    ASSERT_TRUE(WaitForWindow("StartTimeLevelWindow"));
    const double ending = clock.Seconds() - lost - LOSS_NOTICE_SECONDS;
    EXPECT_GT(ending, 1) << "the movie plays its ending first";
    EXPECT_LT(ending, Match3TimeScreen::MOVIE_ENDING_LIMIT) << "and reports it before the screen would give up";
    EXPECT_EQ(Timer(), "00:00");
    EXPECT_EQ(Lives(), lives);
    EXPECT_EQ(Outcome(), match3::FinishReason::Fail);

    PressKey(Key::Back);
    EXPECT_TRUE(WaitForSwitch(ScreenNames::MAIN));
}

// The clock shows the seconds left rounded up, and its bar the share of the minute; a stopped clock keeps what it
// shows. The goal's bar grows with the count.
TEST_F(LevelScreens, TheTimeLevelPanelsShowWhatIsLeftAndWhatIsDone) {
    ASSERT_TRUE(PlayTimeLevel());
    LevelTimeTimerPanel& timer = *LevelTimeTimerPanel::CurrentInstance();
    const Ref<Image> bar = FindOnCanvas("Match3TimeScreenUi/TimerPanel/Bar/Fill").at(0)->Get<Image>();
    const struct {
        float leftMs;
        std::string_view shown;
        float fill;
    } cases[]{{60'000, "01:00", 1},
              {59'001, "01:00", 0.98335f},
              {59'000, "00:59", 0.98333f},
              {9'200, "00:10", 0.15333f},
              {0, "00:00", 0}};
    for (const auto& [leftMs, shown, fill] : cases) {
        timer.SetTimer(leftMs);
        EXPECT_EQ(Timer(), shown) << leftMs;
        EXPECT_NEAR(bar->fillAmount, fill, 1e-4f) << leftMs;
    }
    // The gradient's end colour, as the template gives it.
    EXPECT_LT(glm::distance(Vec3(bar->color), Vec3(0xee, 0x24, 0x38) / 255.0f), 0.01f);
    timer.SetTimer(20'000);
    timer.StopTimer(false);
    timer.SetTimer(5'000);
    EXPECT_EQ(Timer(), "00:20");
    timer.Clear();
    timer.StopTimer(true);
    EXPECT_EQ(Timer(), "00:00");

    LevelTimeGoalsPanel::CurrentInstance()->ChangeGoalProgress(3, 12);
    EXPECT_EQ(TextOf("Match3TimeScreenUi/GoalsPanel/Progress"), "3 / 12");
    EXPECT_FLOAT_EQ(FindOnCanvas("Match3TimeScreenUi/GoalsPanel/Bar/Fill").at(0)->Size().x, 92.25f);
}

// The clock runs out while the bot keeps the tiles falling in the last seconds; the loss waits for the board, and
// playing again loads a fresh round on a clean board.
TEST_F(LevelScreens, ATimeLevelLostInFallsIsPlayedAgainOnACleanBoard) {
    ASSERT_TRUE(PlayTimeLevel());
    bool endWaitedForFalls = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            endWaitedForFalls |= !Api().timeMech->TestQuitAllowed() && !Api().IsSystemStable();
            if (!Outcome() && Timer() <= "00:03" && Api().IsSystemStable() && Api().AllowsMoves())
                EXPECT_TRUE(MakeBotMove());
            return Outcome().has_value();
        },
        70));
    EXPECT_TRUE(endWaitedForFalls);
    EXPECT_EQ(Outcome(), match3::FinishReason::Fail);

    ASSERT_TRUE(WaitForWindow("StartTimeLevelWindow", 30));
    ASSERT_TRUE(Press("StartTimeLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForSwitch(ScreenNames::MATCH3_TIME));
    EXPECT_EQ(Timer(), "01:00");
    ASSERT_TRUE(WaitForRest());
    EXPECT_FALSE(Outcome());
    EXPECT_TRUE(TilesMatchModel());
    EXPECT_FALSE(LevelTimeAlertOverlay::CurrentInstance()->GetNode().IsActive());
}

TEST_F(LevelScreens, AWonTimeLevelWaitsForATapThenCelebratesWithoutADrop) {
    const int order = Order();
    ASSERT_TRUE(PlayTimeLevel());
    Round().TryTriggerInputAction(match3::DbgWinAction());
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("Match3TimeScreenUi/PreVictoryOverlay").empty(); }, 10));
    RunSeconds(3);
    Screenshot("level-time-prize");
    EXPECT_EQ(Order(), order + 1);
    EXPECT_TRUE(FindOnCanvas("Match3TimeScreenUi/VictoryOverlay").empty()) << "it waits for a tap";

    Tap(Screen::Size() / 2.0f);
    const double tapped = clock.Seconds();
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("Match3TimeScreenUi/VictoryOverlay").empty(); }, 16));
    EXPECT_GT(clock.Seconds() - tapped, 1) << "the movie plays its ending first";
    Screenshot("level-time-won");
    const double shown = clock.Seconds();
    ASSERT_TRUE(RunUntil([] { return ScreenManager::Instance().SwitchInProgress(); }, 10));
    EXPECT_NEAR(clock.Seconds() - shown, Match3TimeScreen::VICTORY_DURATION, 0.1);
    EXPECT_TRUE(WaitForSwitch(ScreenNames::MAIN));
    EXPECT_EQ(TopWindow(), "") << "no drop window";
}

TEST_F(LevelScreens, LeavingATimeLevelByItsButtonOrTheBackKeySkipsItWithoutALife) {
    const int lives = Lives();
    for (const bool byButton : {true, false}) {
        const int order = Order();
        ASSERT_TRUE(PlayTimeLevel());
        if (byButton)
            ASSERT_TRUE(Press("Match3TimeScreenUi/ExitButton"));
        else
            PressKey(Key::Back);
        ASSERT_TRUE(WaitForSwitch(ScreenNames::MAIN));
        EXPECT_EQ(Order(), order + 1);
    }
    EXPECT_EQ(Lives(), lives);
}

/// A player at level 8 who wins a level, and a quit soon after.
class QuitAfterWin : public LevelJourney {
protected:
    void SetUp() override { ASSERT_TRUE(LaunchAtMainScreen(8)); }

    static int Coins() { return Player::Instance().Money().GetCount(CurrencyType::Coin); }
    static int Order() { return Player::Instance().GetData().level.currentLevelOrder; }

    /// Three reds to collect, with generators: the red at the bottom to the left does it, with five moves left and
    /// two boosters on the board.
    static match3::TestLevel GoalInOneMove() {
        return match3::TestLevel{"gbyp-", "yprby", "bygrp", "rrbrB"}.Generators().Turns(6).Goal(
            match3::MechId::SIMPLE_TILE, 3, 1);
    }
    void MakeTheLastMove() { SwipeCell({3, 3}, match3::GridDir::LEFT); }

    /// Quits, then checks the events that the quit left and starts again: the next level is open, with no life taken.
    void QuitAndFindTheWinKept() {
        const int lives = Player::Instance().Lives().Count();
        Quit();
        const std::vector<Json> events = UnsentEvents();
        const auto count = [&](std::string_view status) {
            return std::ranges::count_if(events, [&](const Json& event) {
                return event["table"] == "levels" && event.value("status", "") == status;
            });
        };
        EXPECT_EQ(count("complete"), 1);
        EXPECT_EQ(count("failed"), 0);
        Launch();
        ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
        EXPECT_EQ(Order(), 9);
        EXPECT_EQ(Player::Instance().Lives().Count(), lives);
    }
};

/// When the game quits after the last goal of a level on turns: as the level's end begins, after the back key and a
/// press on the level's settings button there, and once the moves are turning into boosters.
enum class QuitMoment { AtTheWin, AfterTheWaysOut, InTheConversion };

class WonLevelQuit : public QuitAfterWin, public testing::WithParamInterface<QuitMoment> {};

// The quit save keeps the win as a skip to the end would, once: the next level, the coins of the moves and boosters
// left, no life taken, and a complete event.
TEST_P(WonLevelQuit, KeepsTheWinOnce) {
    const int coins = Coins();
    ASSERT_TRUE(StartLevel(GoalInOneMove()));
    MakeTheLastMove();
    ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->MagicTimeIsStarted(); }, 5));
    RunSeconds(1);
    const int perBlow = ControlLibrary::Client().magicTimeBoostExplosionCoinsCount;
    int won = perBlow * (5 + 2);
    switch (GetParam()) {
    case QuitMoment::AtTheWin: break;
    case QuitMoment::AfterTheWaysOut:
        // Neither offers a quit: the round is no longer the player's to leave.
        PressKey(Key::Back);
        Tap(ScreenCenterOf(*FindOnCanvas("SettingsButton").back()));
        RunSeconds(0.5);
        EXPECT_EQ(TopWindow(), "");
        EXPECT_FALSE(Outcome());
        break;
    case QuitMoment::InTheConversion:
        ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->SkipActionAllowed(); }, 10));
        RunSeconds(1.5);
        won = MagicTimeMechView::Instance().MagicTimeCoinsCount();
        ASSERT_FALSE(Outcome());
        break;
    }
    EXPECT_GE(won, perBlow * (5 + 2));
    QuitAndFindTheWinKept();
    EXPECT_EQ(Coins(), coins + won);
}

std::string MomentName(const testing::TestParamInfo<QuitMoment>& info) {
    constexpr std::array NAMES{"AtTheWin", "AfterTheWaysOut", "InTheConversion"};
    return NAMES.at(static_cast<size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, WonLevelQuit,
                         testing::Values(QuitMoment::AtTheWin, QuitMoment::AfterTheWaysOut,
                                         QuitMoment::InTheConversion),
                         MomentName);

class WonTimeLevelQuit : public QuitAfterWin, public testing::WithParamInterface<bool> {};

// A time level's victory waits for the board to settle before it is reported. A quit meanwhile keeps it, and so does
// the back key first, which would otherwise skip the level.
TEST_P(WonTimeLevelQuit, KeepsTheWinWhileTheLastTilesFall) {
    const auto level = std::make_shared<LevelTimeLibItem>();
    level->id = TIME_LEVEL;
    level->movie = 1;
    level->file = "levelTime/made/1.json";
    dataFolder.Write("Levels/" + level->file, GoalInOneMove().Block("time", nlohmann::json::object()).Text());
    ScreenManager::Instance().SwitchToMatch3TimeScreen(level, false, {});
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3_TIME));
    ASSERT_TRUE(WaitForBoard());
    MakeTheLastMove();
    ASSERT_TRUE(RunUntil([] { return Api().timeMech->IsVictoryDecided(); }, 5));
    ASSERT_FALSE(Outcome()) << "the tiles still fall";
    if (GetParam()) {
        PressKey(Key::Back);
        RunFrames(2);
        EXPECT_TRUE(ScreenManager::Instance().SwitchInProgress());
    }
    QuitAndFindTheWinKept();
}

INSTANTIATE_TEST_SUITE_P(, WonTimeLevelQuit, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheBackKey" : "AtOnce"; });

} // namespace
} // namespace tallowby::test
