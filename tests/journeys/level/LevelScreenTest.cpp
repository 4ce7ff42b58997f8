/*
 * Drives the whole game through its level screen and checks what a player would notice: entry,
 * quitting, retrying, hints and failed loads. LevelScreen adds to LevelJourney short reads of the
 * player's stock and lives and of the board's state, and the tests compare them before and after
 * an action. Time is the game's own clock, which moves on as the tests run frames, so delays are
 * measured by reading it around a wait. A start value must therefore be read before the first
 * frame of the wait that it measures.
 */
#include <gmock/gmock.h>

#include "game/app/screens/ScreenManager.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/Player.h"
#include "game/level/board/TilesView.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/MechId.h"

namespace tallowby::test {
namespace {

using namespace game;
using match3::TestLevel;
using testing::HasSubstr;

// Seconds. A change is noticed only between frames, so a measured time may be off by a little:
// 1.266 is accepted from 1.231 to 1.301.
constexpr double FRAME_TOLERANCE = 0.035;

class LevelScreen : public LevelJourney {
protected:
    static int Stock(BoostType type) { return Player::Instance().Boosts().GetCount(type); }
    static int Lives() { return Player::Instance().Lives().Count(); }
    // Counts tiles of the model, not their views, so it tells when boosters are placed and not
    // when they are drawn.
    static size_t BoostTileCount() {
        return std::ranges::count_if(
            Api().BoardTiles(), [](const match3::Tile* tile) { return tile->BelongsTo(match3::MechId::BOOST_TILE); });
    }

    /// Returns once the level screen works, before its board has arrived.
    testing::AssertionResult SwitchToLevel(const LibPtr<LevelLibItem>& level, std::vector<BoostType> boosts) {
        // The switch only begins here. The stock is compared after the wait below, when the
        // boosters have been paid for.
        ScreenManager::Instance().SwitchToMatch3Screen(level, std::move(boosts), false, nullptr);
        if (!RunUntil([] { return Match3ScreenCore::IsM3ScreenWorking(); }))
            return testing::AssertionFailure() << "the level screen did not begin its work";
        return testing::AssertionSuccess();
    }

    // Captures nothing, so it can be handed to RunUntil as it is.
    static bool IsBoardInPlace() { return Match3ScreenCore::Instance().IsReadyForInteraction(); }
};

TEST_F(LevelScreen, TheFirstStartLeadsIntoALevelThatThePointerWins) {
    ASSERT_TRUE(LaunchIntoFirstLevel());
    Screenshot("level");
    ASSERT_TRUE(PlayWithBot());
    ASSERT_TRUE(WaitForWindow("DropWindow", 60));
    // The level order has moved on to 2 while the reward window is still open, before its button
    // is pressed.
    EXPECT_EQ(Player::Instance().GetData().level.currentLevelOrder, 2);
    ASSERT_TRUE(Press("DropWindow/GetButton"));
    EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
}

TEST_F(LevelScreen, TheBoardTakesNoInputWhileItSlidesInAndAQuitCostsALife) {
    const auto level = MakeLevelItem(TestLevel::Plain(7, 7));
    ASSERT_TRUE(LaunchAtMainScreen());
    const int lines = Stock(BoostType::Line);
    const int bombs = Stock(BoostType::Bomb);
    ASSERT_TRUE(SwitchToLevel(level, {BoostType::Line, BoostType::Bomb}));
    EXPECT_EQ(Stock(BoostType::Line), lines - 1);
    EXPECT_EQ(Stock(BoostType::Bomb), bombs - 1);

    // The 0.6 seconds and the five frames below are part of the 1.266 measured from here, so a
    // wait added between them needs no new number as long as it ends before the board is in place.
    const double start = clock.Seconds();
    RunSeconds(0.6);
    // The same key opens the quit window once the board rests, so here it proves that input is
    // held back.
    PressKey(Key::Back);
    RunFrames(5);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(BoostTileCount(), 0u);
    ASSERT_TRUE(RunUntil(IsBoardInPlace, 5));
    EXPECT_NEAR(clock.Seconds() - start, 1.266, FRAME_TOLERANCE);
    // The two boosters come onto the board only after it is in place: none were there during the
    // slide.
    EXPECT_TRUE(RunUntil([] { return BoostTileCount() == 2; }, 3));
    ASSERT_TRUE(WaitForRest());

    // Read after the start, so that only the cost of quitting is measured.
    const int lives = Lives();
    PressKey(Key::Back);
    ASSERT_TRUE(Press("QuitLevelWindow/QuitButton"));
    ASSERT_TRUE(WaitForWindow("LoseLevelWindow"));
    EXPECT_EQ(Lives(), lives - 1);
    ASSERT_TRUE(Press("LoseLevelWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));
    const double closed = clock.Seconds();
    ASSERT_TRUE(RunUntil([] { return ScreenManager::Instance().SwitchInProgress(); }, 1));
    EXPECT_NEAR(clock.Seconds() - closed, 0.2, FRAME_TOLERANCE);
    EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
    // Checked again on the main screen, since leaving must not take a second life.
    EXPECT_EQ(Lives(), lives - 1);
}

TEST_F(LevelScreen, ARetryPlaysAgainInPlaceWithAnotherSeed) {
    ASSERT_TRUE(StartLevel(TestLevel::Plain(7, 7)));
    const int seed = Round().RandomSeed();
    PressKey(Key::Back);
    ASSERT_TRUE(Press("QuitLevelWindow/QuitButton"));
    ASSERT_TRUE(Press("LoseLevelWindow/RetryButton"));
    // Without this the wait below could end at once on the board of the lost round.
    EXPECT_FALSE(IsBoardInPlace());
    const double start = clock.Seconds();
    // Gathered over the whole wait, because a switch that came and went would not show at its end.
    bool switched = false;
    ASSERT_TRUE(RunUntil([&] {
        switched |= ScreenManager::Instance().SwitchInProgress();
        return IsBoardInPlace();
    }));
    // With no screen to change, this is 0.7 seconds shorter than the 1.266 of a fresh entry.
    EXPECT_NEAR(clock.Seconds() - start, 0.566, FRAME_TOLERANCE);
    EXPECT_FALSE(switched);
    EXPECT_NE(Round().RandomSeed(), seed);
    EXPECT_FALSE(Outcome());
    ASSERT_TRUE(WaitForRest());
    EXPECT_TRUE(TilesMatchModel());
}

TEST_F(LevelScreen, AHintWobblesTheOnlyMoveInTurnUntilAMoveCutsIt) {
    // One column, where only the yellow tile and the red one below it can be swapped.
    ASSERT_TRUE(StartLevel(TestLevel({"r", "r", "y", "r"})));
    // Hinted tiles become children of this node while they are raised, so its child count tells
    // whether a hint is showing.
    const Ref<Node> raised = Match3ScreenCore::Layers().explosion.fig1->Find("HintedTiles");
    ASSERT_TRUE(raised);
    const auto viewAt = [](int row) {
        return TilesView::Instance().GetTileViewByModel(*Api().boardMech->GetCell({row, 0}).fixedTile);
    };
    // Swapping rows 2 and 3 turns r, r, y, r into r, r, r, y, which lines up three reds.
    TileView* const yellow = viewAt(2);
    TileView* const red = viewAt(3);

    // When a hint raises its tiles and lowers them again, and how far each tile leans towards the other.
    const double start = clock.Seconds();
    std::vector<double> changes;
    std::optional<double> firstMove;
    float yellowLean = 0;
    float redLean = 0;
    bool wasRaised = false;
    // Long enough for two whole hints, the second of which ends at 12.4.
    while (clock.Seconds() - start < 13) {
        RunFrame();
        // Only changes are stored, so even entries are raises and odd ones are lowerings.
        if (const bool isRaised = raised->ChildCount() > 0; isRaised != wasRaised) {
            changes.push_back(clock.Seconds() - start);
            wasRaised = isRaised;
        }
        const float yellowY = yellow->ContentDisplay().LocalPosition().y;
        const float redY = red->ContentDisplay().LocalPosition().y;
        if (!firstMove && (yellowY != 0 || redY != 0))
            firstMove = clock.Seconds() - start;
        // The yellow tile leans down, where y is negative, and the red one up. Starting from 0,
        // the maximum ignores a lean the wrong way.
        yellowLean = std::max(yellowLean, -yellowY);
        redLean = std::max(redLean, redY);
    }
    // Each hint lasts 2 seconds, and the second begins 7.4 after the first.
    const std::array expected{3.0, 5.0, 10.4, 12.4};
    // Must stop the test on a mismatch, as the loop below indexes changes by the size of expected.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(changes[i], expected[i], FRAME_TOLERANCE) << i;
    ASSERT_TRUE(firstMove);
    // The tiles stay still for the first 0.8 seconds after they are raised at 3.0.
    EXPECT_NEAR(*firstMove, 3.8, FRAME_TOLERANCE);
    // At most 0.137 away, seen once a frame; the wrong way it would be 0.02.
    EXPECT_GT(std::max(yellowLean, redLean), 0.11f);
    EXPECT_EQ(Match3ScreenCore::Layers().explosion.back->ChildCount(), 0u) << "a plain match has no outline";

    // At the same pace the third hint is due near 17.8. One second into its two, the swipe has to
    // end it early.
    ASSERT_TRUE(RunUntil([&] { return raised->ChildCount() > 0; }, 10));
    RunSeconds(1);
    SwipeCell({2, 0}, match3::GridDir::DOWN);
    EXPECT_EQ(raised->ChildCount(), 0u);
}

TEST_F(LevelScreen, AFailedLoadGivesBackWhatItTookAndLeadsToTheMainScreen) {
    // They fail after the boosters are spent, after the player's round has started, and before the file is found.
    const auto unloadable = MakeLevelItem(TestLevel::Plain(7, 7).Block("sand", nlohmann::json::object()));
    const auto unshown = MakeLevelItem(TestLevel({"..rg", "..gr", "rgbr"})
                                           .Block("cocktail", {{"positions", {0}}})
                                           .Goal(match3::MechId::COCKTAIL, 1, 0, 1));
    const auto missing = MakeLevelItem(TestLevel::Plain(7, 7));
    // The item was made with a proper file; pointing it elsewhere makes the load itself fail.
    missing->file = "level/made/missing.json";
    ASSERT_TRUE(LaunchAtMainScreen());
    // Read once for all three levels, so a booster lost in one failure would also show in the
    // next.
    const int lines = Stock(BoostType::Line);

    for (const auto& level : {unloadable, unshown, missing}) {
        ScreenManager::Instance().SwitchToMatch3Screen(level, {BoostType::Line}, false, nullptr);
        ASSERT_TRUE(WaitForWindow("AlertWindow"));
        EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
        EXPECT_EQ(Stock(BoostType::Line), lines);
        if (level == unloadable) {
            RunSeconds(0.9);
            Screenshot("window-alert");
        }
        ASSERT_TRUE(Press("AlertWindow/CloseButton"));
    }
    // Exactly one error for each level, in the order of the loop; one more would fail the test.
    EXPECT_THAT(errors.Take(),
                testing::ElementsAre(HasSubstr("level round loading error: "), HasSubstr("Unknown mechId: 74"),
                                     HasSubstr("Failed to load json for file=level/made/missing.json")));

    // A sound level must still start after three failures in the same session.
    ASSERT_TRUE(StartLevel(TestLevel::Plain(7, 7)));
    EXPECT_EQ(Stock(BoostType::Line), lines);
}

} // namespace
} // namespace tallowby::test
