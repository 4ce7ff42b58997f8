/*
 * Checks how tiles and big objects fall, slide and are fed by generators, with exact times. A fall
 * follows one curve: 6.0267848e-5 * t * t cells up to about 141 ms, then a constant speed, which
 * gives 129 ms for one cell and 189 for two. Most tests load a small drawn board, let Settle or
 * WaitUntil run it, and compare the result as rows of characters. Some also check that cell locks
 * are released, since a lock left behind would keep its cell from being used.
 */
#include <vector>

#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/gravity/GravityMoveProcess.h"
#include "match3/support/TestMechs.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;

// A bomb in a column of its own gives each board the move that it needs to load.
using Gravity = ProbedRoundTest;

TEST_F(Gravity, AColumnFallsTogetherOnTheCurveAndPastDisabledCells) {
    ASSERT_EQ(Load({"r#B", "g##", ".##", ".##"}), 0);
    EXPECT_EQ(WaitUntil([&] { return Cell({3, 0}).fixedTile; }), 1 + 189);
    Settle();
    EXPECT_EQ(Board(), (Rows{".#B", ".##", "r##", "g##"}));

    ASSERT_EQ(Load({"r#B", "###", ".##"}), 0);
    // The disabled cell counts as distance: row 0 to row 2 takes the same 189 as two open cells.
    EXPECT_EQ(WaitUntil([&] { return Cell({2, 0}).fixedTile; }), 1 + 189);
}

TEST_F(Gravity, TilesSlideAroundObstaclesAndDrawOnlyWhenBothSidesAreOpen) {
    const auto drawsToSettle = [&](const TestLevel& source, int seed) {
        // EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_EQ(Load(Probed(source), seed), 0);
        M3Randomizer before = api.random;
        Settle();
        int draws = 0;
        // Steps a copy of the earlier randomizer until it reaches the present state; the number of
        // steps is the number of draws made while settling.
        for (; before.State() != api.random.State(); ++draws)
            before.GetValue();
        return draws;
    };
    // X blocks the fall into column 0, so the red can only slide there from the side. One open
    // side needs no draw; with two open sides, one draw picks left or right by the seed.
    EXPECT_EQ(drawsToSettle({"Xr#B", ".g##"}, 1), 0);
    EXPECT_EQ(Board(), (Rows{"..#B", "rg##"}));
    EXPECT_EQ(drawsToSettle({"XrX#B", ".g.##"}, 1), 1);
    EXPECT_EQ(Board()[1], "rg.##");
    EXPECT_EQ(drawsToSettle({"XrX#B", ".g.##"}, 100000), 1);
    EXPECT_EQ(Board()[1], ".gr##");
}

TEST_F(Gravity, NothingSlidesIntoAColumnThatAGeneratorFeeds) {
    TestLevel source{".##B", "..##", ".r##", ".g##"};
    source.blocks["generator"]["usuals"]["poses"] = {0};
    ASSERT_EQ(Load(source), 0);
    const Tile* red = Cell({2, 1}).fixedTile;
    Wait(100);
    EXPECT_EQ(Cell({2, 1}).fixedTile, red);
    Settle();
    // Cell (1, 1) lies under a disabled cell, so only a slide from column 0 can fill it.
    EXPECT_EQ(Count("."), 0) << "the generator's column overflows into the other";
}

TEST_F(Gravity, AHitCatchesAFallingTileOnlyCloseToTheCell) {
    // By the curve the tile is about 0.1 cell away after 40 ms and 0.22 after 60, which is too far
    // for the hit to catch it.
    for (const auto& [delay, killed] : {std::pair{40, 1}, {60, 0}}) {
        ASSERT_EQ(Load({"r#B", ".##"}), 0);
        Wait(1 + delay);
        Do<DbgHitAction>(GridCell{0, 0});
        Settle();
        EXPECT_EQ(GoalCount(), killed);
        EXPECT_FALSE(Cell({1, 0}).HasFigMoveInLock());
    }
}

TEST_F(Gravity, RunsUpwardWithASeaZone) {
    Start(TestLevel{"###", "###", "###", "###", "###", ".#B", ".##", "r##"}.Block("test-sea", Json::object()));
    EXPECT_EQ(Board()[5], "r#B");
}

TEST_F(Gravity, ABigObjectFallsAsOnePieceAndTilesFollow) {
    ASSERT_EQ(Load(Probed({"r#B", "F##", ".##", ".##", ".##"})), 0);
    // The base moves from row 1 to row 3, two cells on the same curve as a tile, and the red comes
    // to rest right above it.
    EXPECT_EQ(WaitUntil([&] { return round.FindMech<TestFallerMech>()->BaseCell().pos.row == 3; }), 1 + 189);
    Settle();
    EXPECT_EQ(Board()[2], "r##");
    for (const BoardCell* cell : api.BoardCells())
        EXPECT_EQ(cell->figMoveInTempLockCount, 0);
}

TEST_F(Gravity, ASlideWaitsForABigObjectAboveItsTarget) {
    ASSERT_EQ(Load(Probed({"F##B", ".###", "#r##", ".g##"})), 0);
    EXPECT_EQ(WaitUntil([&] { return !Cell({2, 1}).fixedTile; }), 1 + 150);
}

TEST_F(Gravity, AKilledFallingTileFreesItsCell) {
    ASSERT_EQ(Load(Probed({"r#B", ".##", ".##", "y##"})), 0);
    Wait(60);
    // After 60 ms the red is between cells and belongs to no cell as a fixed tile, so it has to be
    // taken from the unfixed ones.
    api.KillTile(*api.UnfixedTiles().at(0), true);
    Settle();
    EXPECT_EQ(Board(), (Rows{".#B", ".##", ".##", "y##"}));
    for (const BoardCell* cell : api.BoardCells())
        EXPECT_FALSE(cell->HasFigMoveInLock()) << cell->pos.ToString();
}

TEST(GravityMoveProcessList, KeepsStartOrderAsProcessesLeaveFromAnywhere) {
    // Declared before the list, so the processes are destroyed after it.
    GravityMoveProcess a, b, c, d;
    GravityMoveProcessList list;
    const auto order = [&] {
        std::vector<const GravityMoveProcess*> processes;
        for (const GravityMoveProcess* process : list)
            processes.push_back(process);
        return processes;
    };
    for (GravityMoveProcess* process : {&a, &b, &c})
        list.PushBack(*process);
    list.Remove(b);
    EXPECT_EQ(order(), (std::vector<const GravityMoveProcess*>{&a, &c}));
    // Together with the removals below this covers the middle, the front, the back and the last
    // element. Adding b again shows that a removed process can be reused.
    list.Remove(a);
    list.PushBack(d);
    list.PushBack(b);
    EXPECT_EQ(order(), (std::vector<const GravityMoveProcess*>{&c, &d, &b}));
    list.Remove(b);
    list.Remove(c);
    EXPECT_EQ(order(), (std::vector<const GravityMoveProcess*>{&d}));
    list.Remove(d);
    EXPECT_TRUE(list.empty());
    list.PushBack(a);
    EXPECT_EQ(order(), (std::vector<const GravityMoveProcess*>{&a}));
}

class Generators : public RoundTest {
protected:
    /// One generator above a column of four, with a drop list and a weight for red alone.
    TestLevel Column(int dropFlags, std::vector<int> dropColors) {
        // Tiles fill the column from the bottom, so the first entry of the drop list ends up in
        // row 3.
        TestLevel source{".#B", ".##", ".##", ".##"};
        Json props = {{"w", {1, 0, 0, 0, 0}}, {"d", {{"f", dropFlags}}}};
        for (int color : dropColors)
            props["d"]["i"].push_back({{"t", {{"m", 40}, {"t", color}}}});
        source.blocks["generator"]["customs"] = {{{"c", 0}, {"p", props}}};
        return source;
    }
};

TEST_F(Generators, GiveTheDropListFirstAndDrawOnlyForWeights) {
    Start(Column(0, {3, 4}));
    EXPECT_EQ(Board(), (Rows{"r#B", "r##", "b##", "g##"}));
    // Seed 1 is multiplied by 16807 for each draw. The list gives two tiles and the weights the
    // other two, so there are two draws, and the product is still below the modulus 2147483647.
    EXPECT_EQ(api.random.State(), 16807 * 16807);

    // With flag 1 the list repeats and the weights are never asked, so the state stays at the
    // seed.
    Start(Column(1, {3, 4}));
    EXPECT_EQ(Board(), (Rows{"b#B", "g##", "b##", "g##"}));
    EXPECT_EQ(api.random.State(), 1);
}

TEST_F(Generators, SendTilesInAStreamThatStartsAgainOnceItBreaksOff) {
    struct Listener : IGeneratorMechListener {
        void OnStartTileFallToGeneratorCell(Tile& tile, BoardCell&) override {
            starts.emplace_back(api->LevelRoundPassedTime(), tile.pos.row);
        }
        MechApi* api;
        std::vector<std::pair<int, float>> starts;
    };
    Start(Column(1, {1, 2}));
    Listener listener;
    listener.api = &api;
    api.generatorMech->listener = &listener;
    for (int row : {0, 1, 2})
        Do<DbgHitAction>(GridCell{row, 0});
    Settle();
    Do<DbgHitAction>(GridCell{0, 0});
    Settle();

    // Each tile follows the one before it 35 ms later and one cell higher, on the same curve.
    ASSERT_EQ(listener.starts.size(), 4u);
    const int start = listener.starts[0].first;
    EXPECT_EQ(listener.starts[0].second, -1);
    // The second tile is reported when the first has fallen its one cell. It set off 35 ms later
    // from row -2, so it has fallen for 129 - 35 = 94 ms.
    EXPECT_EQ(listener.starts[1].first - start, 129);
    EXPECT_NEAR(listener.starts[1].second, 6.0267848e-5f * 94 * 94 - 2, 1e-5);
    // The second tile needs 189 ms for its two cells. The third set off at 70, so it has fallen
    // for 224 - 70 = 154 ms and is on the straight part of the curve.
    EXPECT_EQ(listener.starts[2].first - start, 35 + 189);
    EXPECT_NEAR(listener.starts[2].second, (154 - 140.95161f) * 0.0169897f + 1.1973629f - 3, 1e-5);
    EXPECT_EQ(listener.starts[3].second, -1);
    // The start used red, yellow, red, yellow from the bottom, and the hits leave the lowest red.
    // The refill gives red, yellow, red, and the last hit swaps the top red for a yellow.
    EXPECT_EQ(Board(), (Rows{"y#B", "y##", "r##", "r##"})) << "the looped drop list goes on where it was";
    // The listener is a local object, so the mech must let go of it before the test ends.
    api.generatorMech->listener = nullptr;
}

} // namespace
} // namespace tallowby::match3
