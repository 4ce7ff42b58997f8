/*
 * Checks how hit tiles are counted towards goals, and how turns are held, spent or ignored. Each
 * test starts OneMatch with goals or turns of its own, makes the match and waits 150 for the swap
 * to end, when counts and turns change. The Goals fixture listens to the goal mech and records its
 * reports; Listen must follow Start, because it needs the running round's mech.
 */
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

/// Swiping (0, 2) down matches three reds; the right-hand side keeps a move in reserve.
TestLevel OneMatch() {
    return {"gyr#ppg", "rrg#gyp"};
}

class Goals : public RoundTest, private IGoalMechListener {
protected:
    void Listen() { api.goalMech->listener = this; }

    /// For each report, the goal's index and the board point.
    std::vector<std::pair<int, GridPoint>> reports;

private:
    void OnRoundGoalProgressChanged(const Goal& goal, GridPoint relPoint) override {
        // The index comes from the goal's address, so the reference must point into roundGoals
        // itself and not to a copy.
        reports.emplace_back(static_cast<int>(&goal - api.goalMech->roundGoals.data()), relPoint);
    }
};

TEST_F(Goals, EveryGoalOfTheColourCountsUntilItIsFull) {
    Start(OneMatch().Goal(MechId::SIMPLE_TILE, 10, 1).Goal(MechId::SIMPLE_TILE, 2, 1).Goal(MechId::SIMPLE_TILE, 5, 2));
    Listen();
    ASSERT_TRUE(Swipe({0, 2}, GridDir::DOWN));
    Wait(150);
    EXPECT_EQ(GoalCount(0), 3);
    EXPECT_EQ(GoalCount(1), 2);
    EXPECT_EQ(GoalCount(2), 0);
    // The second goal is full after two reds, so the third red is reported for the first goal
    // alone.
    EXPECT_EQ(reports.size(), 3u + 2u);
    EXPECT_EQ(reports.front().second, (GridPoint{1.5f, 1.5f})) << "from the centre of the first tile hit";
    EXPECT_EQ(api.goalMech->GetGoalsCurrentCount(), 5);
    // 10 + 2 + 5, whereas the current count is 3 + 2 + 0.
    EXPECT_EQ(api.goalMech->GetGoalsTotalCount(), 17);
}

TEST_F(Goals, StayCompleteOnceAllWereAndReportALiftedLock) {
    Start(OneMatch().Goal(MechId::SIMPLE_TILE, 2, 1));
    Listen();
    GoalMech& goals = *api.goalMech;
    goals.AddGoalsLock(MechId::SIMPLE_TILE);
    ASSERT_TRUE(Swipe({0, 2}, GridDir::DOWN));
    Wait(150);
    EXPECT_EQ(GoalCount(), 2) << "a locked goal counts up to its total";
    EXPECT_FALSE(goals.TestAllRoundGoalsCompleted());

    // Drops the reports of the match, so that only the one for the lifted lock remains. It belongs
    // to no tile and carries point zero.
    reports.clear();
    goals.RemoveGoalsLock(MechId::SIMPLE_TILE);
    EXPECT_THAT(reports, ElementsAre(std::pair{0, GridPoint::ZERO}));
    EXPECT_TRUE(goals.TestAllRoundGoalsCompleted());
    goals.AddGoalsLock(MechId::SIMPLE_TILE);
    // A new lock makes the single goal incomplete again, but the round's completion is not taken
    // back.
    EXPECT_FALSE(goals.roundGoals[0].IsComplete());
    EXPECT_TRUE(goals.TestAllRoundGoalsCompleted());
    goals.RemoveGoalsLock(MechId::SIMPLE_TILE);
    EXPECT_THAT(ErrorOf([&] { goals.RemoveGoalsLock(MechId::SIMPLE_TILE); }), testing::HasSubstr("invalid lock count"));
}

using Turns = RoundTest;

TEST_F(Turns, AreHeldForASwapOnItsWayAndTheDebugWinLeavesFive) {
    Start(OneMatch().Turns(1));
    ASSERT_TRUE(Swipe({0, 2}, GridDir::DOWN));
    // The only turn is reserved while the swap runs, so no second action can use it; it is spent
    // at 150.
    EXPECT_FALSE(api.turnMech->AllowsTurnActions());
    Wait(150);
    EXPECT_EQ(TurnsLeft(), 0);

    for (const auto& [turns, left] : {std::pair{3, 3}, {12, 5}}) {
        Start(OneMatch().Turns(turns));
        // Caps the turns at five and never adds any: 12 becomes 5, but 3 stays 3.
        api.turnMech->ReduceTurnCountForDebug();
        EXPECT_EQ(TurnsLeft(), left);
    }
}

TEST_F(Turns, AreNotCountedInATimeLevel) {
    Start(OneMatch().Turns(1).Block("time", Json::object()));
    TurnMech& turns = *api.turnMech;
    // None of the three calls may change the count, or the single turn would not be left.
    turns.ReserveTurn();
    turns.SpendTurn();
    turns.AddExtraAvailableTurns(3);
    EXPECT_TRUE(turns.AllowsTurnActions());
    EXPECT_EQ(TurnsLeft(), 1);
    // The limit is 60000, so 1500 leaves 58500; past the limit the result stops at 0.
    EXPECT_EQ(api.timeMech->GetLeftTime(1500), 58500);
    EXPECT_EQ(api.timeMech->GetLeftTime(61000), 0);
}

} // namespace
} // namespace tallowby::match3
