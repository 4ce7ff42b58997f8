/*
 * Checks the ways a round can end, and how magic time, start boosters and the tutorial fit around
 * them. Most tests use Start to get a running round; those that must change the level first call
 * Import, edit the level's mechs and then call Load. Ends collect in finishes, where ElementsAre
 * with a single value also proves that the end was reported just once. MagicTime, StartBoosts and
 * TutorialSteps are aliases of the Finish fixture and share its helpers.
 */
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialLevelMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using enum FinishReason;

/// Swiping (0, 2) down matches three reds; the right-hand side keeps a move in reserve.
TestLevel OneMatch() {
    return {"gyr#ppg", "rrg#gyp"};
}

class Finish : public RoundTest {
protected:
    // Works on boards whose top left is "gyr" over "rrg": the red from (0, 2) completes row 1.
    bool MakeMatch() { return Swipe({0, 2}, GridDir::DOWN); }
    bool IsOfferOpen() const { return api.failProlongMech->IsDecisionPending(); }
    void EnableStartBoost(StartBoostType type) { level.GetMech<StartBoostLevelMech>().EnableStartBoost(type); }
};

TEST_F(Finish, TheOfferComesOnAStillBoardAndDecliningLosesOnce) {
    // Without the right-hand side of OneMatch no move is left after the match, so declining the
    // offer also runs into a shuffle that cannot succeed. Fail must still come only once.
    Start(TestLevel{"gyr", "rrg"}.Turns(1));
    EXPECT_FALSE(Do<AnswerProlongAction>(false));
    MakeMatch();
    EXPECT_GT(WaitUntil([&] { return IsOfferOpen(); }), 150 + 350 + 129);
    EXPECT_FALSE(Do<QuitAction>());
    EXPECT_TRUE(Do<AnswerProlongAction>(false)); // The shuffle that follows fails too.
    EXPECT_THAT(finishes, ElementsAre(Fail));
}

TEST_F(Finish, AcceptingTheOfferGivesTurnsAndBoosters) {
    Start(OneMatch().Turns(1));
    MakeMatch();
    // Settle returns with the offer open, so the answer can follow directly.
    Settle();
    ASSERT_TRUE(Do<AnswerProlongAction>(true, 5, std::vector{BoostTileType::Bomb, BoostTileType::Jet}));
    Settle();
    EXPECT_EQ(TurnsLeft(), 5);
    EXPECT_EQ(Count("BJ"), 2);
    EXPECT_TRUE(api.IsQuitActionAllowed());
    EXPECT_TRUE(Do<QuitAction>());
    EXPECT_FALSE(Do<QuitAction>());
    EXPECT_THAT(finishes, ElementsAre(Quit));
}

TEST_F(Finish, ALastTurnThatCompletesTheGoalsWinsWithoutAnOffer) {
    // The match hits three reds: the first goal stops at its total of 2, and the second needs all
    // three, so both are full on the last turn.
    Start(OneMatch().Turns(1).Goal(MechId::SIMPLE_TILE, 2, 1).Goal(MechId::SIMPLE_TILE, 3, 1));
    MakeMatch();
    Settle();
    EXPECT_EQ(GoalCount(0), 2);
    EXPECT_THAT(finishes, ElementsAre(Victory));
}

TEST_F(Finish, ATimeLevelCountsNoTurnsAndEndsOnceTheBoardHasSettled) {
    // The same three reds meet a goal of 3 and miss a goal of 4, which gives both outcomes.
    for (const auto& [goal, outcome] : {std::pair{3, Victory}, {4, Fail}}) {
        Start(OneMatch().Turns(1).Goal(MechId::SIMPLE_TILE, goal, 1).Block("time", Json::object()));
        EXPECT_THAT(ErrorOf([&] { Do<BoostAction>(BoostActionType::Shovel); }),
                    testing::HasSubstr("now allowed with time"));
        // Loading has already used some time, so it is subtracted to start the swap at 59900. The
        // swap takes 150 and ends after the limit of 60000, with the match still to be counted.
        Wait(59900 - round.PassedTime());
        ASSERT_TRUE(MakeMatch());
        Wait(400);
        // At 60300 the time is up but the board still moves, so no end is reported yet and
        // quitting is refused.
        EXPECT_TRUE(finishes.empty());
        EXPECT_FALSE(api.IsQuitActionAllowed());
        EXPECT_LT(Settle(), 1000);
        EXPECT_THAT(finishes, ElementsAre(outcome));
        EXPECT_EQ(TurnsLeft(), 1);
        EXPECT_FALSE(api.magicTimeMech->MagicTimeIsStarted());
    }
}

TEST_F(Finish, TheTimerDoesNotReportAgainAfterAQuit) {
    Start(OneMatch().Block("time", Json::object()));
    Do<QuitAction>();
    // Goes well past the limit of 60000, where a timer still running would add a second end.
    Wait(70000);
    EXPECT_THAT(finishes, ElementsAre(Quit));
}

using MagicTime = Finish;

TEST_F(MagicTime, TurnsTheTurnsLeftIntoBoostersAndFiresThem) {
    Start(TestLevel::Plain(9, 9));
    ASSERT_TRUE(Do<DbgWinAction>());
    for (int placed = 1; placed <= 5; ++placed)
        EXPECT_EQ(WaitUntil([&] { return Count("-|B") == placed; }), placed == 1 ? 3800 : 150);
    EXPECT_EQ(WaitUntil([&] { return !api.boostTileMech->EnumerateActiveEffects().empty(); }), 750);
    Settle();
    EXPECT_EQ(Count("-|BJC"), 0);
    EXPECT_EQ(api.magicTimeMech->turnCountLeftOnMagicTimeStart, 5);
    EXPECT_THAT(finishes, ElementsAre(Victory));
}

TEST_F(MagicTime, CanBeSkippedOnlyAfterThePause) {
    Start(TestLevel::Plain(9, 9));
    Do<DbgWinAction>();
    Wait(3799);
    EXPECT_FALSE(Do<SkipAction>());
    Wait(1);
    EXPECT_TRUE(Do<SkipAction>());
    EXPECT_THAT(finishes, ElementsAre(Victory));
    EXPECT_FALSE(Do<SkipAction>());
    Settle();
    // The first booster is placed at 3800, the moment of the skip. It stays unfired, and no more
    // follow.
    EXPECT_EQ(Count("-|B"), 1);
}

using StartBoosts = Finish;

TEST_F(StartBoosts, AppearOnlyWhenAllowedAndWhereTheLevelLetsThem) {
    // Several seeds show that the cells are settled by the level's rules and not by the draw.
    for (int seed : {1, 50000, 100000}) {
        // Cells are numbered row * 3 + column, so only 2 and 5, the right-hand column, stay open.
        // The mark ties the bomb to cell 5, which leaves cell 2 to the colour bomb although that
        // was enabled first.
        Import(TestLevel{"gyr", "rrg"}.Block(
                   "start-boost", {{"prohibitedCells", {0, 1, 3, 4}}, {"allowanceMarks", {{{"b", 2}, {"p", 5}}}}}),
               seed);
        EnableStartBoost(StartBoostType::ColorBomb);
        EnableStartBoost(StartBoostType::Bomb);
        EXPECT_THAT(ErrorOf([&] { EnableStartBoost(StartBoostType::Bomb); }), testing::HasSubstr("already enabled"));
        ASSERT_EQ(Load(), 0);
        Settle();
        EXPECT_EQ(Count("BC"), 0);
        // Nothing is placed until this call, even on a settled board.
        api.startBoostMech->AllowStart();
        EXPECT_EQ(Board(), (Rows{"gyC", "rrB"}));
        EXPECT_THAT(round.GetEncodedReplay(), testing::EndsWith("0223200000"));
    }
}

class Tutorial : public Finish {
protected:
    void SetUp() override {
        // The board has seven columns, so the second step's cells 2 and 9 are (0, 2) and (1, 2),
        // the swap of MakeMatch. The third step takes a booster action on cell 4, which is (0, 4).
        Import(OneMatch().Block("tutorial", {{"steps", {{{"h", 1}}, {{"scm", {2, 9}}}, {{"bcm", {4}}}}}}));
        EnableStartBoost(StartBoostType::Bomb);
        ASSERT_EQ(Load(), 0);
        // Start is allowed here already, yet the bomb stays back until the tutorial is over.
        api.startBoostMech->AllowStart();
    }
};

TEST_F(Tutorial, EachStepAcceptsOnlyItsMoveAndStartBoostersWaitForTheLast) {
    TutorialMech& tutorial = *api.tutorialMech;
    Do<AnyKeyAction>();
    Settle();
    EXPECT_TRUE(tutorial.HiderIsActive()) << "a key before the step was ready does not count";
    EXPECT_FALSE(MakeMatch());
    Do<AnyKeyAction>();
    EXPECT_FALSE(tutorial.HiderIsActive());

    EXPECT_FALSE(Swipe({0, 2}, GridDir::LEFT));
    EXPECT_FALSE(Do<BoostAction>(BoostActionType::Shovel, GridCell{0, 4}));
    EXPECT_TRUE(tutorial.TestAllowsNearbyPosAction({0, 2}, {1, 2}));
    // The step's swap is accepted from either end; this one starts at the lower cell.
    EXPECT_TRUE(Swipe({1, 2}, GridDir::UP));
    EXPECT_FALSE(tutorial.IsReadyForInteraction());
    Settle();

    EXPECT_EQ(Count("B"), 0);
    EXPECT_FALSE(Do<BoostAction>(BoostActionType::Shovel, GridCell{0, 5}));
    EXPECT_TRUE(Do<BoostAction>(BoostActionType::Shovel, GridCell{0, 4}));
    Settle();
    EXPECT_EQ(Count("B"), 1);
}

TEST_F(Tutorial, SkippingEndsAllSteps) {
    Settle();
    EXPECT_TRUE(Do<SkipTutorialAction>());
    EXPECT_TRUE(api.tutorialMech->IsDone());
    EXPECT_FALSE(api.tutorialMech->IsPlaying());
    // The waiting bomb appears with the skip itself, with no time passing.
    EXPECT_EQ(Count("B"), 1);
}

using TutorialSteps = Finish;

TEST_F(TutorialSteps, WaitForAStillBoardAndThenForTheirOwnMove) {
    // Cells 5 and 6 are (0, 5) and (0, 6), and the second one holds the bomb that the step wants
    // tapped. The empty second step has neither marks nor a hider and waits for a key.
    Import(TestLevel{"gyr#ppB", "rrg#gyp"}.Block("tutorial", {{"steps", {{{"tcm", {5, 6}}}, Json::object()}}}));
    ASSERT_EQ(Load(), 0);
    const TutorialMech& tutorial = *api.tutorialMech;
    EXPECT_FALSE(tutorial.TestAllowsTapAction({0, 6}));
    Settle();
    ASSERT_TRUE(tutorial.IsReadyForInteraction());
    EXPECT_FALSE(tutorial.TestAllowsTapAction({0, 5})) << "only the last tap mark counts";
    EXPECT_FALSE(MakeMatch()) << "a step with tap marks locks swipes";
    EXPECT_TRUE(Tap({0, 6}));

    ASSERT_TRUE(tutorial.IsPlaying());
    EXPECT_FALSE(tutorial.IsReadyForInteraction()) << "the bomb is still going off";
    Settle();
    EXPECT_FALSE(api.inputMech->nearbyPosActionLocked) << "a step without marks or hider locks nothing";
    EXPECT_TRUE(tutorial.AnyKeyTrackingInProgress());
    EXPECT_FALSE(MakeMatch()) << "yet it allows no swipe";
    EXPECT_TRUE(Do<AnyKeyAction>());
    EXPECT_FALSE(tutorial.IsPlaying());
    EXPECT_TRUE(MakeMatch());
}

TEST_F(TutorialSteps, AllowEverythingWhenTheLevelsTutorialIsOff) {
    Import(OneMatch().Block("tutorial", {{"steps", {{{"h", 1}}}}}));
    // Has to come between Import and Load, so that the round is built with the tutorial already
    // off.
    level.GetMech<TutorialLevelMech>().enabled = false;
    ASSERT_EQ(Load(), 0);
    Settle();
    EXPECT_TRUE(api.tutorialMech->IsDone());
    EXPECT_FALSE(api.tutorialMech->HiderIsActive());
    EXPECT_TRUE(MakeMatch());
}

} // namespace
} // namespace tallowby::match3
