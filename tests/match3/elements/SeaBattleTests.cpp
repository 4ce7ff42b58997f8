/*
 * Plays scripted sea-battle levels to check damage, timing, page changes and load errors, then
 * tests the half-row geometry on its own. Battle puts five sea rows above the given land, so land
 * row 0 is board row 5. A test starts or loads such a level, drives it with actions, and moves
 * time on with Settle or WaitUntil, whose result is the time that passed. Ships and sea tools
 * count in half-rows, ten to the sea, while land cells count in whole rows.
 */
#include "match3/core/board/BoardCell.h"
#include "match3/elements/seabattle/SeaBattleMech.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {

namespace {

using Json = nlohmann::json;

// The position folds into one number with nine columns to a half-row: {6, 3} gives 6 * 9 + 3 = 57.
// Nothing is checked here, so bad values reach the loader as they are.
Json ShipAt(ShipType type, SemiCell pos, int health, int length = 0) {
    return {{"t", type}, {"p", pos.dblRow * 9 + pos.col}, {"h", health}, {"s", length}};
}

class SeaBattle : public RoundTest {
protected:
    // With no pages the block gets no "pages" key at all, because the key first appears with
    // push_back.
    static TestLevel Battle(const std::vector<std::vector<Json>>& pages, Rows land = {"rgy|B-##J"}) {
        land.insert(land.begin(), 5, "#########");
        Json block = Json::object();
        for (const auto& ships : pages)
            block["pages"].push_back({{"s", ships}});
        return TestLevel(land).Block("sea-battle", block).Goal(MechId::SEA_BATTLE, 1, 0, 1);
    }

    SeaBattleMech& Sea() const { return *round.FindMech<SeaBattleMech>(); }
    // The ship must still be on the current page, since at() checks its index; tests that read
    // health after a hit give the ship enough to survive it.
    int Health(int ship = 0) const { return Sea().CurrentShips().at(ship)->health; }
    bool UseAtSea(BoostActionType tool, SemiCell pos) { return Do<BoostActionAtSea>(tool, pos); }
};

TEST_F(SeaBattle, TilesRiseAndSendFireballsAtTheFirstShipAbove) {
    // In column 0 the Dummy at half-row 9 covers the Big ship at half-row 3. Column 2 leads
    // straight to the Big ship, and column 4 meets no ship.
    Start(Battle({{ShipAt(ShipType::Dummy, {9, 0}, 9), ShipAt(ShipType::Big, {3, 0}, 9)}}, {"r#y#b###J", "g########"}));
    Do<DbgHitAction>(GridCell{5, 0});
    EXPECT_EQ(WaitUntil([&] { return Health() == 8; }), 102);
    Settle();
    EXPECT_EQ(Board()[5][0], 'g');
    EXPECT_EQ(Health(1), 9);

    Do<DbgHitAction>(GridCell{5, 2});
    // The longer flight to half-row 3 adds 115 to the time of the first hit; a flight that meets
    // nothing adds 240.
    EXPECT_EQ(WaitUntil([&] { return Health(1) == 8; }), 102 + 115);
    Do<DbgHitAction>(GridCell{5, 4});
    EXPECT_EQ(WaitUntil([&] { return Sea().FireBalls().empty(); }), 102 + 240);

    Sea().SpawnFireBall({5.5f, 9.0f}, 1);
    EXPECT_EQ(WaitUntil([&] { return Sea().FireBalls().empty(); }), 102) << "from the board's right edge, past the sea";
}

TEST_F(SeaBattle, BoostersAndToolsTakeFiveForEachHalfCellThatTheyHit) {
    // Each call starts a new round, so damage never adds up from one expectation to the next.
    const auto damageOf = [&](const std::function<void()>& act) {
        Start(Battle({{ShipAt(ShipType::Medium, {6, 3}, 99)}}, {"###|B###J"}));
        act();
        Settle();
        return 99 - Health();
    };
    EXPECT_EQ(damageOf([&] { Tap({5, 3}); }), 5) << "a line stops at the ship";
    // The Medium ship covers half-rows 6 and 7 in columns 3 and 4. The bomb reaches all four half
    // cells, and the line beside it at (5, 3) adds one more hit.
    EXPECT_EQ(damageOf([&] { Tap({5, 4}); }), 4 * 5 + 5) << "a bomb, and the line that it sets off";
    EXPECT_EQ(damageOf([&] { Tap({5, 8}); }), 5) << "a jet finds the ship";
    EXPECT_EQ(damageOf([&] { UseAtSea(BoostActionType::Shovel, {7, 4}); }), 5);
    EXPECT_EQ(damageOf([&] { EXPECT_FALSE(UseAtSea(BoostActionType::Shovel, {0, 0})); }), 0);
    // The saber works along a half-row and the anchor along a column, so each meets two of the
    // ship's half cells.
    EXPECT_EQ(damageOf([&] { UseAtSea(BoostActionType::Saber, {6, 8}); }), 2 * 5);
    EXPECT_EQ(damageOf([&] { UseAtSea(BoostActionType::Anchor, {0, 3}); }), 2 * 5 + 5) << "and the line below";
}

TEST_F(SeaBattle, PagesFollowEachOtherAndTheLastShipWins) {
    Start(Battle({{ShipAt(ShipType::Dummy, {0, 0}, 5)}, {ShipAt(ShipType::Long, {1, 5}, 3, 4)}}));
    UseAtSea(BoostActionType::Shovel, {0, 0});
    WaitUntil([&] { return Sea().CurrentPageIndex() == 1; });
    EXPECT_EQ(Sea().CurrentShips().at(0)->rect, (SemiRect{1, 5, 1, 4}));
    EXPECT_EQ(WaitUntil([&] { return api.inputMech->IsInputEnabled(); }), 2000);

    // The ship spans columns 5 to 8, so this is its last half cell. The first shovel already takes
    // 5 from 3 health; the second must not lead to another goal count or Victory.
    UseAtSea(BoostActionType::Shovel, {1, 8});
    UseAtSea(BoostActionType::Shovel, {1, 8});
    WaitUntil([&] { return Sea().CurrentShips().empty(); });
    EXPECT_FALSE(api.inputMech->IsInputEnabled());
    EXPECT_EQ(WaitUntil([&] { return GoalCount() == 1; }), 1500);
    Settle();
    EXPECT_EQ(finishes, std::vector{FinishReason::Victory});
}

TEST_F(SeaBattle, RefusesLevelsThatCannotBeWon) {
    const std::vector<std::vector<Json>> fleet{{ShipAt(ShipType::Dummy, {0, 0}, 5)}};
    EXPECT_EQ(Load(Battle(fleet).Block("box", Json::object())), 0) << "elements need no goal here";
    EXPECT_EQ(Load(Battle(fleet).Block("sand", Json::object())), 104);
    EXPECT_EQ(LevelLoadingResultCode::params, std::vector({61, 126}));
    EXPECT_EQ(Load(Battle({})), 113);
    // One filled page does not make up for an empty one.
    EXPECT_EQ(Load(Battle({fleet[0], {}})), 110);
    EXPECT_EQ(Load(Battle(fleet).Goal(MechId::SIMPLE_TILE, 5, 1)), 112);
    TestLevel twice = Battle(fleet);
    twice.blocks["goal"]["goals"][0]["c"] = 2;
    EXPECT_EQ(Load(twice), 103);

    // Column -1 is only tried in half-row 0, where it encodes as -1. In half-row 1 it would give 9
    // - 1 = 8, which is the valid cell {0, 8}.
    for (const Json& ship :
         {ShipAt(ShipType::Big, {8, 0}, 5), ShipAt(ShipType::Medium, {0, 8}, 5), ShipAt(ShipType::Dummy, {0, -1}, 5),
          ShipAt(ShipType::Long, {0, 0}, 5, 0), ShipAt(ShipType::Dummy, {0, 0}, 0), ShipAt(ShipType{7}, {0, 0}, 5)})
        EXPECT_THAT(ErrorOf([&] { Load(Battle({std::vector(1, ship)})); }), testing::HasSubstr("ship")) << ship;
    EXPECT_THAT(ErrorOf([&] { Load(TestLevel({"J"}).Block("sea-battle", Json::object())); }),
                testing::HasSubstr("9 columns"));
}

TEST(SemiGeometry, CountsRowsInHalves) {
    // 4.75 * 2 = 9.5 is cut to half-row 9, the lower half of row 4, whose centre is again 4.75.
    const SemiCell cell = SemiCell::FromRow(4.75f, 3);
    EXPECT_EQ(cell.ParentCell(), (GridCell{4, 3}));
    EXPECT_EQ(cell.CenterPoint(), (GridPoint{4.75f, 3.5f}));
    EXPECT_EQ(cell.GetAdjSemiCell(GridDir::UP).ToString(), "(4.0;3)");

    const SemiRect rect{8, 0, 3, 3};
    EXPECT_EQ(rect.ToString(), "(4.0;0;1.5x3)");
    EXPECT_EQ(rect.CenterPoint(), (GridPoint{4.75f, 1.5f}));
    EXPECT_EQ(rect.GetNearestInnerSemiCell({20, -1}), (SemiCell{10, 0}));
    // Rows 8 to 10 and 11 to 13 only touch, which gives an intersection of height 0 and does not
    // count as intersecting.
    EXPECT_EQ(rect.GetSemiIntersection(rect + SemiVector{3, 0}), (SemiRect{11, 0, 0, 3}));
    EXPECT_FALSE(rect.Intersects(rect + SemiVector{3, 0}));
    EXPECT_EQ(rect.BottomRow(), 5.5f);
}

TEST(SemiGeometry, KeepsTheSignsAndOrdersOfHalfRows) {
    // Doubling gives -0.5 and -1.5, and both are cut towards zero, not down. Halving -1 for the
    // parent cell does the same and gives row 0.
    EXPECT_EQ(SemiCell::FromRow(-0.25f, 0).dblRow, 0);
    EXPECT_EQ(SemiCell::FromRow(-0.75f, 0).dblRow, -1);
    EXPECT_EQ((SemiCell{-1, 0}.ParentCell()), (GridCell{0, 0}));
    EXPECT_FALSE((SemiCell{-1, 0}.IsBottomSemiCell()));
    EXPECT_EQ(SemiCell::FromParentGridCell({4, 3}, true), (SemiCell{9, 3}));
    EXPECT_FALSE((SemiCell{4, 2}.IsAdjTo({5, 3})));
    EXPECT_EQ(SemiCell::GetDirFromTo({4, 2}, {3, 5}), GridDir::UP_RIGHT);
    EXPECT_EQ(SemiCell::GetDirFromTo({4, 2}, {4, 2}), GridDir::ZERO);
    EXPECT_EQ((SemiVector{2, 2}.MaxProjectionSemiVector()), (SemiVector{0, 2}));
    EXPECT_EQ((SemiVector{1, 5}.MainDir()), GridDir::DOWN);
    EXPECT_EQ((SemiVector{1, 5}.Orient()), GridOrient::NONE);

    using Cells = std::vector<SemiCell>;
    // The order is the top row, the bottom row, then the two sides of the rows between. A
    // rectangle one half-row high lists its cells once.
    EXPECT_EQ((SemiRect{0, 0, 3, 3}.BoundSemiCells()),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 2}}));
    EXPECT_EQ((SemiRect{0, 0, 1, 3}.BoundSemiCells()), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ((SemiRect{0, 0, 1, 3}.CornerSemiCells()), (Cells{{0, 0}, {0, 2}}));
    EXPECT_EQ((SemiRect{0, 0, 3, 2}.CornerSemiCells()), (Cells{{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
    EXPECT_EQ((SemiRect{2, 1, 3, 3}.GetOppositeCornerSemiCell({2, 3})), (SemiCell{4, 1}));
    // {3, 2} is the middle of the rectangle, not a corner, and the answer is then {0, 0}.
    EXPECT_EQ((SemiRect{2, 1, 3, 3}.GetOppositeCornerSemiCell({3, 2})), (SemiCell{0, 0}));
}

} // namespace

} // namespace tallowby::match3
