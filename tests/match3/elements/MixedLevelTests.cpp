/*
 * Soaks the engine with levels generated from a seed. Each accepted level is played with a mix of
 * bot moves and random actions, checked for locks left behind, and replayed from its own record to
 * give the same report. Seeds count up from 1, so a failing one can be run again by itself.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "match3/M3.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/input/InputActions.h"
#include "match3/support/RandomLevel.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace tallowby::match3 {

namespace {

class MixedLevels : public testing::Test {
protected:
    /// The bot's moves on a board at rest, and moves and tools at random on one that is not.
    void Play(sim::Simulation& simulation, int seed) {
        LevelRound& round = simulation.round;
        MechApi& api = round.Api();
        sim::Bot bot(seed);
        // Shifted so that the dice and the bot don't draw the same sequence.
        _dice.SetSeed(seed + 1000);
        while (!api.finishMech->ReportedReason()) {
            ASSERT_LT(round.PassedTime(), 1'000'000) << "the round does not end";
            // The bot is asked only when no task is waiting. In mid-cascade, or if it finds no
            // move, a random action is tried, and a refusal is fine.
            const bool isAtRest = !api.timeLine->HasTasks();
            if (const InputActionPtr action = isAtRest ? bot.ChooseAction(api) : nullptr)
                round.TryTriggerInputAction(action);
            else
                ActAtRandom(round);
            // Uneven steps let the next action fall at many different points of a cascade.
            round.Update(_dice.GetInt(1, 300));
        }
        // Gives effects still running at the end two more minutes to finish, so that the checks
        // for leftover locks are fair.
        round.Update(120'000);
    }

    static void ExpectNothingLeftHeld(const MechApi& api) {
        EXPECT_TRUE(api.IsSystemStable());
        EXPECT_TRUE(api.UnfixedTiles().empty());
        for (const BoardCell* cell : api.BoardCells()) {
            // Joining the counts with a bitwise or gives 0 only if both are 0.
            EXPECT_EQ(cell->figMoveInTempLockCount | cell->figMoveOutTempLockCount, 0);
            // A cloud holds one matching lock for as long as it lies there, so the count must be 1
            // with a cloud and 0 without.
            EXPECT_EQ(cell->matchingLockCount, cell->hasCloudElement);
        }
        for (const Tile* tile : api.BoardTiles())
            EXPECT_EQ(tile->movingTempLockCount | tile->hitLockCount | tile->colorLockCount, 0);
    }

private:
    void ActAtRandom(LevelRound& round) {
        const GridCell pos = _dice.ChooseFromList(round.Api().BoardCells())->pos;
        const BoostActionType tool{_dice.GetInt(1, 3)};
        // Of 100 rolls, 4 use a tool on the board, 3 use one at sea, 13 tap a cell and 80 swipe.
        const int roll = _dice.GetInt(100);
        if (roll < 4)
            round.TryTriggerInputAction(BoostAction(tool, pos));
        else if (roll < 7)
            round.TryTriggerInputAction(BoostActionAtSea(tool, {pos.row, pos.col}));
        else if (roll < 20)
            round.TryTriggerInputAction(TapCellAction(pos));
        else
            round.TryTriggerInputAction(SwipeFromCellAction(pos, _dice.ChooseFromList(GridDir::MAIN_4_DIRS)));
    }

    M3 _engine;
    M3Randomizer _dice;
};

// Reports a level that the engine refuses by a runtime error. Exceptions of other kinds pass
// through and fail the test.
bool TryStart(sim::Simulation& simulation, int seed) {
    try {
        simulation.Start(seed);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// CORVETTA_ROUNDS sets the number of rounds, for a longer soak.
TEST_F(MixedLevels, AreRefusedOrEndCleanlyAndReplayAlike) {
    const char* setting = std::getenv("CORVETTA_ROUNDS");
    const int roundCount = setting ? std::stoi(setting) : 60;
    int playedCount = 0;
    // Refused seeds don't count as played, and the loop ends at the first failure. An assertion
    // inside Play leaves only Play, so HasFailure is what stops the loop.
    for (int seed = 1; playedCount < roundCount && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // At 60 rounds the seeds may go up to 119, so about half of the levels may be refused.
        ASSERT_LT(seed, 2 * roundCount) << "too many levels are refused";
        sim::Simulation simulation(RandomLevel(seed).Text());
        simulation.level.levelId = seed;
        if (!TryStart(simulation, seed))
            continue;
        ++playedCount;
        ASSERT_NO_THROW(Play(simulation, seed));
        ExpectNothingLeftHeld(simulation.round.Api());

        const sim::Outcome played = simulation.Report();
        simulation.Replay(played.replay);
        // The replay may stop earlier than the played round did, so the clock is moved on to the
        // same time before the reports are compared.
        simulation.round.Update(played.timeMs - simulation.round.PassedTime());
        EXPECT_EQ(simulation.Report().ToJson(), played.ToJson());
    }
}

} // namespace

} // namespace tallowby::match3
