#include <gmock/gmock.h>

#include "game/app/audio/GameAudioController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/board/TilesView.h"
#include "game/level/views/round/MagicTimeMechView.h"
#include "journeys/LevelJourney.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::test {
namespace {

using namespace game;
using namespace match3;

/// No three in a line, and one move: the red at (4, 3) to the left.
const TestLevel QUIET_BOARD{"rgbyp", "gbypr", "byprg", "yprgb", "rrbry"};

constexpr int RED = 1;

class BoardViews : public LevelJourney {
protected:
    void RunFrame() override {
        LevelJourney::RunFrame();
        for (auto& [sound, count] : loudest)
            count = std::max(count, GameAudioController::Instance().CountOfPlaying(sound, audio::AudioType::Sound));
    }

    /// From now on, the most copies of each that have played at once.
    void Listen(std::initializer_list<std::string> sounds) {
        loudest.clear();
        for (const std::string& sound : sounds)
            loudest[sound] = 0;
    }

    static const Tile& TileAt(GridCell cell) { return *Api().GetBoardCell(cell)->fixedTile; }

    static bool IsLit(const Tile& tile) { return LevelJourney::IsLit(*TilesView::Instance().GetTileViewByModel(tile)); }

    static int ShownSwapFlashes() {
        return static_cast<int>(std::ranges::count_if(Match3ScreenCore::Layers().explosion.fx->Children(), [](auto& n) {
            return n->name.starts_with("Swap_Fx") && n->IsActiveInHierarchy();
        }));
    }

    std::map<std::string, int> loudest;
};

TEST_F(BoardViews, APressLightsTheTileAndASwipeWithoutAMatchGoesThereAndBack) {
    ASSERT_TRUE(StartLevel(QUIET_BOARD));
    const Vec2 cellSize = PointOf({1, 1}) - PointOf({0, 0});

    // A press that strays 9 pixels into the next cell is still a tap.
    const Tile& red = TileAt({0, 0});
    const Vec2 nearEdge = PointOf({0, 0}) + Vec2(cellSize.x / 2 - 3, 0);
    PointerDown(nearEdge);
    EXPECT_TRUE(IsLit(red));
    PointerMove(nearEdge + Vec2(9, 0));
    PointerUp();
    EXPECT_TRUE(Api().swapMech->processes.empty());
    EXPECT_FALSE(IsLit(red));
    // Ten are a swipe.
    PointerDown(nearEdge);
    PointerMove(nearEdge + Vec2(10, 0));
    EXPECT_EQ(Api().swapMech->processes.size(), 1u);
    PointerUp();
    ASSERT_TRUE(WaitForRest());

    // One cell right and one down is a swipe to the right, from the pressed cell.
    PointerDown(PointOf({0, 0}));
    Listen({"M3Swipe"});
    PointerMove(PointOf({1, 1}));
    ASSERT_EQ(Api().swapMech->processes.size(), 1u);
    EXPECT_EQ(Api().swapMech->processes.front()->toCell->pos, (GridCell{0, 1}));
    EXPECT_EQ(ShownSwapFlashes(), 1);
    EXPECT_FALSE(IsLit(red));
    RunFrames(4);
    Screenshot("board-swap");
    PointerUp();
    // The way back shows no flash, but plays the sound again.
    ASSERT_TRUE(RunUntil([] { return Api().swapMech->processes.empty(); }, 1));
    RunSeconds(0.25);
    EXPECT_EQ(ShownSwapFlashes(), 0);
    EXPECT_EQ(loudest.at("M3Swipe"), 2);
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_EQ(&TileAt({0, 0}), &red);
    EXPECT_TRUE(TilesMatchModel());

    // A window that comes up under the finger ends the press.
    PointerDown(PointOf({2, 2}));
    ASSERT_TRUE(IsLit(TileAt({2, 2})));
    WindowManager::Instance().OpenNoMovesLeftWindow([] {});
    RunFrames(1);
    EXPECT_FALSE(IsLit(TileAt({2, 2})));
    PointerUp();
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_TRUE(Api().swapMech->processes.empty());
}

TEST_F(BoardViews, FiveTilesSlideIntoTheirColourBombWhichShowsJustBeforeTheyMeet) {
    ASSERT_TRUE(StartLevel(TestLevel{"gbypg", "ypryb", "rrgrr", "bypyb"}));
    Listen({"M3BoostSpawn", "M3GemDestroy1", "M3GemDestroy2"});
    SwipeCell({1, 2}, GridDir::DOWN);
    const auto bomb = [] { return Api().GetBoardCell({2, 2})->fixedTile; };
    ASSERT_TRUE(RunUntil([&] { return bomb() && bomb()->BelongsTo(MechId::BOOST_TILE); }, 1));
    const TileView& bombView = *TilesView::Instance().GetTileViewByModel(*bomb());
    // To within a frame: the slide starts in the frame of the match.
    EXPECT_FALSE(bombView.Display().IsActiveInHierarchy());
    RunSeconds(0.13);
    EXPECT_FALSE(bombView.Display().IsActiveInHierarchy());
    Screenshot("board-five-slide");
    RunSeconds(0.05);
    EXPECT_TRUE(bombView.Display().IsActiveInHierarchy());
    RunSeconds(0.2);
    EXPECT_EQ(loudest.at("M3BoostSpawn"), 1);
    EXPECT_EQ(loudest.at("M3GemDestroy1") + loudest.at("M3GemDestroy2"), 0);
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_TRUE(TilesMatchModel());
}

TEST_F(BoardViews, TurnsRunOutIntoTheNoticeAndThenEachStepsOwnOffer) {
    ASSERT_TRUE(StartLevel(TestLevel(QUIET_BOARD).Generators().Turns(1)));
    MoneyController& money = Player::Instance().Money();
    money.ChangeData(CurrencyType::Crystal, 500 - money.GetCount(CurrencyType::Crystal));
    const auto runOut = [&] {
        EXPECT_TRUE(PlayWithBot());
        EXPECT_TRUE(WaitForWindow("NoMovesLeftWindow"));
        EXPECT_TRUE(WaitForWindow("GetMoreMovesWindow"));
        EXPECT_EQ(TextOf("GetMoreMovesWindow/Moves"), "+5");
        Screenshot("board-more-moves");
    };

    ASSERT_TRUE(MakeBotMove());
    RunSeconds(0.6);
    Screenshot("board-tiles-enter");
    runOut();
    ASSERT_TRUE(Press("GetMoreMovesWindow/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));
    EXPECT_EQ(money.GetCount(CurrencyType::Crystal), 450);
    EXPECT_EQ(Api().turnMech->TurnsCountBalance().LeftCount(), 5);

    // The second offer adds a line.
    runOut();
    ASSERT_TRUE(Press("GetMoreMovesWindow/BuyButton"));
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(money.GetCount(CurrencyType::Crystal), 370);
    EXPECT_TRUE(
        std::ranges::any_of(Api().BoardTiles(), [](const Tile* tile) { return tile->BelongsTo(MechId::BOOST_TILE); }));

    runOut();
    ASSERT_TRUE(Press("GetMoreMovesWindow/CloseButton"));
    ASSERT_TRUE(RunUntil([] { return Outcome().has_value(); }, 5));
    EXPECT_EQ(Outcome(), FinishReason::Fail);
}

const TestLevel GOAL_IN_ONE_MOVE =
    TestLevel{"gbyp-", "yprby", "bygrp", "rrbrB"}.Generators().Turns(6).Goal(MechId::SIMPLE_TILE, 3, RED);

int ShownChildren(const Ref<Node>& layer) {
    return static_cast<int>(std::ranges::count_if(layer->Children(), &Node::IsActiveInHierarchy));
}

// A round won by a skip ends with coins in the air and boosters going off; none of it reaches the next round.
TEST_F(BoardViews, ARoundLeftWithEffectsInTheAirHandsTheNextACleanBoard) {
    ASSERT_TRUE(StartLevel(GOAL_IN_ONE_MOVE));
    SwipeCell({3, 3}, GridDir::LEFT);
    ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->SkipActionAllowed(); }, 10));
    RunSeconds(0.3);
    PointerDown(PointOf({0, 0}));
    ASSERT_TRUE(RunUntil([] { return Outcome().has_value(); }, 5));
    PointerUp();
    ASSERT_TRUE(WaitForWindow("DropWindow", 60));
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));

    ASSERT_TRUE(StartLevel(TestLevel(QUIET_BOARD).Generators()));
    EXPECT_TRUE(TilesMatchModel());
    EXPECT_EQ(ShownChildren(Match3ScreenCore::Layers().aboveUi), 0);
    EXPECT_EQ(ShownChildren(Match3ScreenCore::Layers().explosion.fx), 0);
    ASSERT_TRUE(PlayWithBot(3));
    RunSeconds(1);
    EXPECT_TRUE(TilesMatchModel());
    EXPECT_EQ(Api().turnMech->TurnsCountBalance().LeftCount(), 17);
}

// While tiles fall, the back key offers a quit as long as a turn is left, and none once the last turn's end waits for
// the board. A round quit in falls, and one whose last turn ends in falls, are retried on a clean board each time.
TEST_F(BoardViews, ARoundQuitOrEndedWhileTilesFallIsRetriedOnACleanBoard) {
    ASSERT_TRUE(StartLevel(TestLevel::Plain(9, 9).Turns(2)));
    const auto backKeyInFalls = [&] {
        ASSERT_TRUE(MakeBotMove());
        ASSERT_TRUE(RunUntil([] { return !Api().IsSystemStable(); }, 2));
        RunSeconds(0.3);
        ASSERT_FALSE(Api().IsSystemStable()) << "the tiles are still falling";
        PressKey(Key::Back);
        RunFrames(3);
    };
    const auto retry = [&] {
        ASSERT_TRUE(WaitForWindow("LoseLevelWindow"));
        ASSERT_TRUE(Press("LoseLevelWindow/RetryButton"));
        ASSERT_TRUE(WaitForBoard());
        EXPECT_FALSE(Outcome());
        EXPECT_TRUE(TilesMatchModel());
        EXPECT_EQ(ShownChildren(Match3ScreenCore::Layers().explosion.fx), 0);
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        backKeyInFalls();
        ASSERT_EQ(TopWindow(), "QuitLevelWindow");
        ASSERT_TRUE(Press("QuitLevelWindow/QuitButton"));
        retry();

        ASSERT_TRUE(MakeBotMove());
        ASSERT_TRUE(WaitForRest());
        backKeyInFalls();
        EXPECT_EQ(TopWindow(), "") << "no turn is left";
        ASSERT_TRUE(WaitForWindow("GetMoreMovesWindow", 10));
        ASSERT_TRUE(Press("GetMoreMovesWindow/CloseButton"));
        retry();
    }
}

class MagicTime : public BoardViews, public testing::WithParamInterface<bool> {};

// Every turn left and every booster standing at the win is paid for, whether the player watches or skips.
TEST_P(MagicTime, PaysAtLeastForEveryTurnAndBoosterLeft) {
    const bool skips = GetParam();
    ASSERT_TRUE(StartLevel(GOAL_IN_ONE_MOVE));
    SwipeCell({3, 3}, GridDir::LEFT);
    ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->MagicTimeIsStarted(); }, 5));
    const int perBlow = ControlLibrary::Client().magicTimeBoostExplosionCoinsCount;

    if (!skips) {
        ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->SkipActionAllowed(); }, 10));
        RunSeconds(0.5);
        Screenshot("board-magic-time-trails");
        RunSeconds(1.5);
        Screenshot("board-magic-time-coins");
    }
    if (skips) {
        ASSERT_TRUE(RunUntil([] { return Api().magicTimeMech->SkipActionAllowed(); }, 10));
        PointerDown(PointOf({0, 0}));
    }
    int coins = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            coins = MagicTimeMechView::Instance().MagicTimeCoinsCount();
            return Outcome().has_value();
        },
        60));
    if (skips)
        PointerUp();
    EXPECT_EQ(Outcome(), FinishReason::Victory);
    EXPECT_EQ(Api().magicTimeMech->turnCountLeftOnMagicTimeStart, 5);
    EXPECT_GE(coins, perBlow * (5 + 2));
}

INSTANTIATE_TEST_SUITE_P(, MagicTime, testing::Bool(),
                         [](const auto& info) { return info.param ? "Skipped" : "Watched"; });

} // namespace
} // namespace tallowby::test
