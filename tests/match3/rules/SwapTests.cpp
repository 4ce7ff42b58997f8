/*
 * Plays single swaps on a small fixed board and checks, to the millisecond, when the board
 * changes, what a swap costs and which swipes are refused. Each case loads the board with Start,
 * swipes, steps the round's clock with the waiting helpers, then reads tiles, turns and goals
 * back.
 */
#include "match3/rules/input/InputMech.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

class Swap : public RoundTest {
protected:
    // The right-hand side keeps a move in reserve, so that the board never shuffles.
    const TestLevel board{"gyb#ppg", "rrg#gyp", "ybr#ygb"};
};

TEST_F(Swap, WithoutAMatchTravelsBackAndCostsNoTurn) {
    Start(board);
    const Rows before = Board();
    ASSERT_TRUE(Swipe({0, 0}, GridDir::RIGHT));
    // Swapping g and y lines nothing up. Input is enabled again after the first 150 ms, so the
    // next refusal comes from the cells themselves, and the tiles need another 150 ms to return.
    EXPECT_EQ(WaitUntil([&] { return api.inputMech->IsInputEnabled(); }), 150);
    EXPECT_FALSE(Swipe({1, 0}, GridDir::UP)) << "the cells stay locked on the way back";
    EXPECT_EQ(WaitUntil([&] { return Board() == before; }), 150);
    EXPECT_EQ(TurnsLeft(), 20);
}

TEST_F(Swap, WithAMatchClearsItAndTheTilesAboveFall) {
    Start(board);
    // The r from the bottom row completes "rrr" in row 1. The goal that a level starts with counts
    // colour 1, which is r, hence the 3 below.
    ASSERT_TRUE(Swipe({2, 2}, GridDir::UP));
    EXPECT_EQ(WaitUntil([&] { return Board()[1] == "...#gyp"; }), 150);
    EXPECT_EQ(TurnsLeft(), 19);
    EXPECT_EQ(GoalCount(), 3);
    EXPECT_EQ(WaitUntil([&] { return !Cell({1, 0}).HasFigMoveInLock(); }), 350);
    EXPECT_EQ(WaitUntil([&] { return Board()[1] == "gyb#gyp"; }), 1 + 129);
}

TEST_F(Swap, IsRefusedOffTheBoardIntoDisabledCellsAndWhileAnotherRuns) {
    Start(board);
    EXPECT_FALSE(Swipe({0, 0}, GridDir::LEFT));
    EXPECT_FALSE(Swipe({0, 2}, GridDir::RIGHT));
    EXPECT_FALSE(Swipe({7, 7}, GridDir::UP));
    EXPECT_TRUE(Swipe({0, 0}, GridDir::RIGHT));
    // Both cells are enabled and hold tiles, so only the running swap can refuse this one. Refused
    // swipes are not logged, hence the single item in the replay.
    EXPECT_FALSE(Swipe({2, 4}, GridDir::RIGHT));
    EXPECT_EQ(round.GetReplay()->inputActionLogItems.size(), 1u);
    Settle();
    EXPECT_EQ(ErrorOf([&] { Swipe({0, 0}, GridDir::DOWN_RIGHT); }), "M3 Error! [api] invalid swipe dir: downRight");
}

TEST_F(Swap, WithATileKilledOnTheWayJudgesTheOtherAloneAndWithBothCostsATurn) {
    struct Listener : ISwapMechListener {
        void OnSwapProcessTileKilled(const SwapProcess&) override { ++kills; }
        int kills = 0;
    };
    for (const bool killBoth : {false, true}) {
        Start(board);
        Listener listener;
        api.swapMech->listener = &listener;
        ASSERT_TRUE(Swipe({0, 0}, GridDir::RIGHT));
        Wait(50);
        const SwapProcess& process = *api.swapMech->processes.at(0);
        Tile* slave = process.slaveTile;
        api.KillTile(*process.leadTile, true);
        EXPECT_EQ(process.leadTile, nullptr);
        if (killBoth)
            api.KillTile(*slave, true);
        EXPECT_EQ(listener.kills, killBoth ? 2 : 1);
        Settle();
        EXPECT_EQ(TurnsLeft(), killBoth ? 19 : 20);
        EXPECT_EQ(Cell({0, 1}).fixedTile, killBoth ? nullptr : slave) << "the survivor is back where it started";
        // The listener dies with this pass of the loop, so the mech must not keep its address.
        api.swapMech->listener = nullptr;
    }
}

} // namespace
} // namespace tallowby::match3
