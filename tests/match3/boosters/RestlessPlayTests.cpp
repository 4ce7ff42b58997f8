/*
 * Plays random rounds at random moments without waiting for the board to settle, then checks that
 * nothing is left locked and that the replay gives the same round. One seeded dice object makes
 * the level and chooses the player's waits and actions, so a failing seed can be played again.
 * Each round is imported, given a start booster, loaded, played to its finish, left to calm down,
 * and finally loaded again from its own replay text.
 */
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/support/TestMechs.h"

namespace tallowby::match3 {
namespace {

/// A player who never waits for the board, on boards with holes, obstacles and a rain of boosters.
class RestlessPlay : public ProbedRoundTest {
protected:
    static constexpr int SIZE = 8;

    TestLevel MakeLevel() {
        constexpr std::string_view CELLS = "??????????????????????##XX.-|BJC";
        Rows rows(SIZE);
        for (GridCell pos : GridRect(0, 0, SIZE, SIZE).Cells())
            rows[pos.row] += dice.ChooseFromList(CELLS);
        rows[3].replace(2, 2, "F?");
        rows[4].replace(2, 2, "..");
        TestLevel source =
            Probed(TestLevel(rows), {dice.GetInt(SIZE * SIZE)}).Generators().Turns(10).Goal(MechId::SIMPLE_TILE, 70, 1);
        for (int type = 1; type <= 4; ++type) {
            source.blocks["generator"]["tiles"].push_back({{"m", MechId::BOOST_TILE}, {"t", type}});
            // Tiles and weights are matched by position, so both lists have to grow together. Type
            // 4, the colour bomb, is made rarer than the others.
            source.blocks["generator"]["usuals"]["props"]["w"].push_back(type == 4 ? 0.02 : 0.06);
        }
        return source;
    }

    // Results are ignored on purpose of the play: many of these actions are refused, and a refusal
    // must do no harm either. Of 100 rolls, 2 use a tool, 10 spawn a booster, 8 tap and 80 swipe.
    // While a prolong decision is pending, 30 in 100 accept it.
    void Act() {
        const GridCell pos{dice.GetInt(SIZE), dice.GetInt(SIZE)};
        const int roll = dice.GetInt(100);
        if (api.failProlongMech->IsDecisionPending())
            Do<AnswerProlongAction>(roll < 30, 2, std::vector{BoostTileType::Jet});
        else if (roll < 2)
            Do<BoostAction>(BoostActionType{dice.GetInt(1, 3)}, pos);
        else if (roll < 12)
            Do<DbgSpawnBoostTileAction>(pos, BoostTileType{dice.GetInt(1, 4)});
        else if (roll < 20)
            Tap(pos);
        else
            Swipe(pos, dice.ChooseFromList(GridDir::MAIN_4_DIRS));
    }

    void ExpectNothingLeftHeld() {
        EXPECT_TRUE(api.IsSystemStable());
        EXPECT_TRUE(api.UnfixedTiles().empty());
        EXPECT_TRUE(api.gravityMech->moveProcesses.empty());
        for (const BoardCell* cell : api.BoardCells())
            EXPECT_EQ(cell->figMoveInTempLockCount | cell->figMoveOutTempLockCount | cell->jetCell.aimMarkCount, 0);
        for (const Tile* tile : api.BoardTiles()) {
            EXPECT_EQ(tile->movingTempLockCount | tile->hitLockCount | tile->colorLockCount, 0);
            // Tile and cell must point at each other; a tile whose cell holds another one has been
            // lost.
            EXPECT_EQ(tile->fixedCell->fixedTile, tile);
        }
        for (int colorId : engine.ColorIds())
            EXPECT_FALSE(api.IsColorLocked(colorId));
    }

    void StartWithBoosters() {
        ASSERT_EQ(Load(), 0);
        api.startBoostMech->AllowStart();
    }

    M3Randomizer dice;
};

// CORVETTA_ROUNDS sets the number of rounds, for a longer soak.
TEST_F(RestlessPlay, EveryRoundEndsCleanlyAndReplaysAlike) {
    const char* setting = std::getenv("CORVETTA_ROUNDS");
    for (int seed = 1; seed <= (setting ? std::stoi(setting) : 40) && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // Seeding per round makes a seed's level and actions independent of the rounds before it.
        dice.SetSeed(seed * 7919);
        Import(MakeLevel(), seed);
        // The start booster has to be enabled after the import and before the load.
        level.GetMech<StartBoostLevelMech>().EnableStartBoost(StartBoostType::Line);
        StartWithBoosters();
        while (finishes.empty()) {
            Wait(dice.GetInt(1, 120));
            Act();
            // A round that never finishes fails here instead of hanging the test.
            ASSERT_LT(round.PassedTime(), 600000);
        }
        Wait(60000);
        ExpectNothingLeftHeld();
        EXPECT_EQ(finishes.size(), 1u);

        const auto outcome = [&] {
            return std::tuple(finishes, Board(), api.random.State(), GoalCount(), TurnsLeft(),
                              round.GetEncodedReplay());
        };
        const auto played = outcome();
        const int endTime = round.PassedTime();
        DecodeErrorType error{};
        ASSERT_TRUE(level.replay.TryLoadForPlayback(round.GetEncodedReplay(), error));
        StartWithBoosters();
        // Play went in steps of 1 to 120, the replay takes the whole time in one, so the outcome
        // must not depend on the step.
        Wait(endTime);
        EXPECT_EQ(outcome(), played);
    }
}

} // namespace
} // namespace tallowby::match3
