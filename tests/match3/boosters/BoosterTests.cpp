/*
 * Fires boosters, pairs of boosters and tools on small drawn boards, and checks which cells are
 * hit and at what millisecond. A test calls Begin to start a round, acts through Tap, Swipe or Do,
 * waits until no effect is active, and compares the hits with a formula over the offset from the
 * centre cell. Times are compared exactly, so a changed delay in an effect fails a test here. The
 * fixture is also the boost tile listener, which gives it the colour bomb trails and jet landings
 * that some tests check besides the hits.
 */
#include <set>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/actions/BoostActionMech.h"
#include "match3/boosters/combos/ColorBombAndBoostEffect.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/tiles/SimpleTile.h"
#include "match3/support/TestMechs.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr GridCell CENTER{4, 4};

class Boosters : public ProbedRoundTest, private IBoostTileMechListener {
protected:
    // Must run before anything that uses startTime, and again for each new board, as it hooks the
    // listener into the new round and takes the time anew. It does not empty trails or landings; a
    // test that plays several boards does that itself.
    void Begin(const TestLevel& source, int seed = 1) {
        Start(source, seed);
        api.boostTileMech->listener = this;
        startTime = round.PassedTime();
    }

    // Returns the time waited, so a test can check how long an effect lasts. Both lists have to be
    // empty, because a combo and the single boosters it sets off need not end together.
    int WaitForEffects() {
        return WaitUntil([&] {
            return api.boostTileMech->EnumerateActiveEffects().empty() &&
                   api.comboMech->EnumerateActiveEffects().empty();
        });
    }

    /// Exactly the cells for which `timeAt`, given the offset from the centre, has a time have been hit, and then.
    void ExpectHits(const std::function<std::optional<int>(GridVector)>& timeAt) {
        // Positions become text so that a failure prints readable cells. Comparing whole maps
        // catches a missing hit, an extra one and a wrong time alike. A map has one time per cell,
        // so tests that care about repeated hits count Probe().hits instead.
        std::map<std::string, int> expected, actual;
        for (const BoardCell* cell : api.BoardCells())
            if (const auto time = timeAt(cell->pos - CENTER))
                expected[cell->pos.ToString()] = *time;
        for (const auto& [pos, time] : HitTimes(startTime))
            actual[pos.ToString()] = time;
        EXPECT_EQ(actual, expected);
    }

    static std::optional<int> If(bool isHit, int time) { return isHit ? std::optional(time) : std::nullopt; }

    int startTime = 0;
    // For each captured tile, when its trail set off and when it is due to arrive, both counted
    // from startTime.
    std::vector<std::pair<int, int>> trails;
    std::vector<GridCell> landings;

private:
    void OnColorBombEffectCapturedTile(const ColorBombEffect&, SimpleTile& tile) override {
        trails.emplace_back(round.PassedTime() - startTime, tile.colorBombMark - startTime);
    }
    void OnJetEffectLand(const JetEffect&, const BoardCell& cell) override { landings.push_back(cell.pos); }
};

TEST_F(Boosters, ALineClearsItsRowAndKeepsItEmptyUntilItEnds) {
    Begin(Quiet(9, 7, {{CENTER, '-'}}));
    ASSERT_TRUE(Tap(CENTER));
    EXPECT_EQ(TurnsLeft(), 19);
    // The board has 7 columns, so from column 4 the farthest cell is column 0, four steps away. It
    // is hit at 160, and the effect ends at 160 + 20 + 100 = 280.
    EXPECT_EQ(WaitForEffects(), 4 * 40 + 20 + 100);
    ExpectHits([](GridVector v) { return If(v.deltaRow == 0, 40 * v.ManhattanMagnitude()); });
    EXPECT_EQ(Board()[4], ".......");
}

TEST_F(Boosters, ABombBlowsRingByRing) {
    Begin(Quiet(9, 9, {{CENTER, 'B'}}));
    Tap(CENTER);
    EXPECT_EQ(WaitForEffects(), 240);
    // A diagonal step counts as one, so the rings are squares: the centre at 0, the 8 cells around
    // it at 20 and the next 16 at 40.
    ExpectHits([](GridVector v) { return If(v.ChessboardMagnitude() <= 2, 20 * v.ChessboardMagnitude()); });
}

TEST_F(Boosters, FireWhenSwappedAndSetEachOtherOff) {
    Begin(Quiet(9, 9, {{{4, 3}, '|'}, {{6, 4}, '-'}}));
    Swipe({4, 3}, GridDir::RIGHT);
    Wait(150);
    EXPECT_EQ(TurnsLeft(), 19);
    WaitForEffects();
    // The swap takes 150 and puts the vertical line on column 4. It reaches the second line two
    // rows down 80 later, and that one needs 160 more for the four cells to column 0: 390 in all.
    EXPECT_EQ(HitTimes(startTime).at({6, 0}), 150 + 2 * 40 + 4 * 40);
}

TEST_F(Boosters, AColorBombCapturesItsPartnersColorAndSparesShieldedTiles) {
    // The swipe brings the colour bomb to (0,0) and its blue partner to (0,1). Five blue tiles are
    // on the board, but cell 15, which is (1,7) with 8 columns, is shielded, so four trails are
    // expected.
    Begin(Probed({"bCrgybgr", "yrgbryrb"}, {15}));
    Swipe({0, 1}, GridDir::LEFT);
    Wait(150);
    const int blowTime = 150 + WaitUntil([&] { return api.inputMech->IsInputEnabled(); });

    ASSERT_EQ(trails.size(), 4u);
    int lastArrival = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trails[i].first, 150 + 200 + 60 * i);
        lastArrival = std::max(lastArrival, trails[i].second);
    }
    // The bomb looks for the last arrival only at 590 and then in steps of 100. If the last trail
    // came in at 750, the checks at 590 and 690 would be too early, the one at 790 would pass, and
    // the blow would follow at 1390.
    int check = 150 + 200 + 60 * 4;
    while (check < lastArrival)
        check += 100;
    EXPECT_EQ(blowTime, check + 600);
    EXPECT_EQ(Board(), (Rows{"..rgy.gr", "yrg.ryrb"}));
    // The spared tile must not stay colour-locked once the effect is over.
    EXPECT_EQ(Cell({1, 7}).fixedTile->colorLockCount, 0);
}

TEST_F(Boosters, ATappedColorBombPicksTheCommonestColorOrBlowsAlone) {
    Begin({"Cgbgrbg"});
    Tap({0, 0});
    WaitForEffects();
    // Green has three tiles against two blue and one red, so columns 1, 3 and 6 are emptied along
    // with the bomb's own cell.
    EXPECT_EQ(Board(), (Rows{"..b.rb."}));

    Begin({"C.."});
    Tap({0, 0});
    EXPECT_EQ(WaitForEffects(), 1000 + 200 + 600);
}

TEST_F(Boosters, AJetHitsItsNeighboursAndPrefersGoalsToObstacles) {
    Begin(Quiet(9, 9, {{CENTER, 'J'}}));
    Tap(CENTER);
    Wait(150);
    ExpectHits([](GridVector v) { return If(v.ManhattanMagnitude() <= 1, 150); });

    for (int seed : {1, 40000, 90000}) {
        Begin(Probed({"J#J#gXybrg"}), seed);
        // Landings of the previous seed would otherwise be counted again.
        landings.clear();
        Tap({0, 0});
        Tap({0, 2});
        WaitForEffects();
        // Red is the goal colour and stands only at column 8. The first jet's aim marks that tile
        // as taken, so the second goes for the obstacle at column 5. Several seeds show that this
        // does not hang on chance.
        EXPECT_THAT(landings, UnorderedElementsAre(GridCell{0, 8}, GridCell{0, 5})) << "the one red tile draws one jet";
    }
}

TEST_F(Boosters, TwoColorBombsFiredTogetherTakeTwoColors) {
    Begin(Quiet(3, 9, {{{0, 0}, '-'}, {{0, 1}, 'C'}, {{0, 2}, 'C'}}));
    // The line along row 0 reaches both colour bombs, so the second chooses its colour while the
    // first is still at work.
    Tap({0, 0});
    WaitForEffects();
    Settle();
    EXPECT_EQ(Count("rg"), 0) << "red is locked when the second looks, and green comes next";
    EXPECT_EQ(Count("ybp"), 10);
}

TEST_F(Boosters, TheDebugSpawnRefusesCellsThatAreSpokenFor) {
    Begin({"gyr#Cb", "rrg#.#"});
    const auto spawn = [&](GridCell pos) { return Do<DbgSpawnBoostTileAction>(pos, BoostTileType::Bomb); };
    // (5,5) lies outside the board and (0,3) is a '#', so neither can take a booster.
    EXPECT_FALSE(spawn({5, 5}));
    EXPECT_FALSE(spawn({0, 3}));
    Swipe({0, 0}, GridDir::RIGHT);
    Wait(200);
    // The swap turns row 0 into y g r, which matches nothing. At 200 its cell (0,0) is still busy
    // and refuses, while (1,0), which took no part, accepts and has its tile replaced.
    EXPECT_FALSE(spawn({0, 0}));
    EXPECT_TRUE(spawn({1, 0}));
    EXPECT_EQ(Board()[1][0], 'B');
    EXPECT_EQ(ErrorOf([&] { Do<DbgSpawnBoostTileAction>(GridCell{1, 1}, BoostTileType{7}); }),
              "M3 Error! [m:boost-tile] unknown boost tile type: 7");
}

class Combos : public Boosters {
protected:
    // The swipe carries lead from (4,3) onto slave at the centre, so the joint effect starts at
    // CENTER and ExpectHits can measure from there. It costs one turn, and input stays off while
    // the effect runs.
    void Combine(char lead, char slave) {
        Begin(Quiet(9, 9, {{CENTER.LeftCell(), lead}, {CENTER, slave}}));
        ASSERT_TRUE(Swipe(CENTER.LeftCell(), GridDir::RIGHT));
        EXPECT_EQ(TurnsLeft(), 19);
        EXPECT_FALSE(api.inputMech->IsInputEnabled());
    }
};

TEST_F(Combos, TwoLinesClearACross) {
    Combine('-', '-');
    // 150 for the swap, then the length of a lone line with four cells to cross: 4 * 40 + 20 +
    // 100.
    EXPECT_EQ(WaitForEffects(), 150 + 180 + 100);
    ExpectHits([](GridVector v) { return If(v.deltaRow == 0 || v.deltaCol == 0, 150 + 40 * v.ManhattanMagnitude()); });
    EXPECT_TRUE(api.inputMech->IsInputEnabled());
}

TEST_F(Combos, ALineAndABombClearThreeRowsAndColumns) {
    Combine('B', '|');
    WaitForEffects();
    ExpectHits([](GridVector v) {
        return If(std::abs(v.deltaRow) <= 1 || std::abs(v.deltaCol) <= 1, 970 + 40 * v.ChessboardMagnitude());
    });
    // Three rows and three columns of 9 make 54, less the 9 cells where they cross.
    EXPECT_EQ(Probe().hits.size(), 45u) << "no cell is hit twice";
}

TEST_F(Combos, TwoBombsBlow81Cells) {
    Combine('B', 'B');
    // The farthest cells are 4 rings out, hence the 80.
    EXPECT_EQ(WaitForEffects(), 910 + 80 + 200 + 100);
    ExpectHits([](GridVector v) { return 910 + 20 * v.ChessboardMagnitude(); });
}

TEST_F(Combos, TwoColorBombsSweepTheBoardInCircles) {
    Combine('C', 'C');
    // A corner is about 5.66 cells from the centre. Rounded up and less one that gives 5 circles
    // of 55, so the last hit comes at 2625.
    EXPECT_EQ(WaitForEffects(), 2350 + 5 * 55);
    ExpectHits([](GridVector v) { return 2350 + 55 * std::max(M3Math::Ceil(v.EuclideanMagnitude()) - 1, 0); });

    Begin({"CC"});
    Swipe({0, 0}, GridDir::RIGHT);
    // With only two cells nothing lies farther than 1 from the centre, so all falls in the first
    // circle and no extra time is added. The cell must also come out of it without a move-in lock.
    EXPECT_EQ(WaitForEffects(), 2350);
    EXPECT_FALSE(Cell({0, 1}).HasFigMoveInLock());
}

TEST_F(Combos, TwoJetsMakeThree) {
    Begin({"JJ#rgrgrgr"});
    Swipe({0, 0}, GridDir::RIGHT);
    WaitForEffects();
    // Four red tiles stand beyond the '#', out of reach of the jets' start, so a count of 3 means
    // one red tile for each of three jets.
    EXPECT_EQ(GoalCount(), 3);
}

TEST_F(Combos, AJetCarriesItsPartnerToWhereItDoesMost) {
    Begin({"J-###", "#####", "rgbyg", "rbrgr"});
    Swipe({0, 0}, GridDir::RIGHT);
    WaitForEffects();
    // Row 3 has three red tiles and row 2 only one, so the carried line pays best when it lands in
    // row 3.
    EXPECT_EQ(Board()[3], ".....");
    EXPECT_EQ(Board()[2], "rgbyg");
}

TEST_F(Combos, AColorBombTurnsAColorIntoItsPartnerAndFiresThem) {
    Begin(Probed({"CBgrbryrgr"}));
    Swipe({0, 0}, GridDir::RIGHT);
    // The four red tiles become bombs, and the colour bomb itself becomes the fifth at column 1,
    // the cell the swipe ended on.
    WaitUntil([&] { return Count("B") == 5; });
    EXPECT_EQ(Board()[0], ".BgBbByBgB");
    EXPECT_EQ(WaitUntil([&] { return Count("B") == 0; }), 400);
    WaitForEffects();
    EXPECT_EQ(Probe().hits.size(), 10u) << "the squares overlap, yet each cell is hit once";

    Begin({"JC##r#r"});
    Swipe({0, 0}, GridDir::RIGHT);
    WaitUntil([&] { return Count("J") == 3; });
    // Unlike the bombs, which go off together, the jets leave one after another: the first 400
    // after the change, the next 50 later.
    EXPECT_EQ(WaitUntil([&] { return Board()[0] == "..##J#J"; }), 400);
    EXPECT_EQ(WaitUntil([&] { return Board()[0] == "..##.#J"; }), 50);
}

TEST_F(Combos, AColorBombsBoostersThatAreTakenBeforeTheyFireArePassedOver) {
    // Takes the boosters made at these columns as the colour bomb turns into one itself.
    struct : IComboMechListener {
        void OnColorBombAndBoostEffectBlow(const ColorBombAndBoostEffect& effect) override {
            for (BoostTile* tile : effect.EnumerateCapturedTiles())
                if (tile->fixedCell && Lists::Contains(columns, tile->fixedCell->pos.col))
                    api->KillTile(*tile, true);
            blown = true;
        }
        MechApi* api = nullptr;
        std::vector<int> columns;
        bool blown = false;
    } taker;
    // Plays one board and returns the columns that were hit. Boosters are taken at two moments:
    // takenAtBlow inside the listener call, takenInWait after it but before the boosters fire. A
    // killed booster leaves no hit of its own.
    const auto play = [&](const TestLevel& source, std::vector<int> takenAtBlow, std::optional<int> takenInWait) {
        Begin(Probed(source));
        taker = {};
        taker.api = &api;
        taker.columns = std::move(takenAtBlow);
        api.comboMech->listener = &taker;
        Swipe({0, 0}, GridDir::RIGHT);
        WaitUntil([&] { return taker.blown; });
        if (takenInWait)
            api.KillTile(*Cell({0, *takenInWait}).fixedTile, true);
        WaitForEffects();
        std::set<int> hitColumns;
        for (const auto& [pos, time] : HitTimes(startTime))
            hitColumns.insert(pos.col);
        return hitColumns;
    };

    // Bombs stand at columns 1, 3, 5, 7 and 9; the last two are taken, one of them in the wait before the blow.
    EXPECT_THAT(play(TestLevel{"CBgrbryrgr"}, {9}, 7), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(Probe().hits.size(), 8u);
    EXPECT_THAT(play(TestLevel{"CBgrbryrgr"}, {1, 3, 5, 7, 9}, std::nullopt), ElementsAre());

    // Jets stand at columns 1, 4 and 6, and fire one by one.
    EXPECT_THAT(play(TestLevel{"JC##r#r"}, {1}, 6), ElementsAre(4));
}

TEST_F(Combos, ALineAndABombOnTheEdgeStartOnlyTheWavesThatHaveACell) {
    struct : IComboMechListener {
        void OnLineAndBombEffectPrepareStart(const LineAndBombEffect&, const BoardCell& cell) override {
            starts.push_back(cell.pos);
        }
        void OnLineAndBombEffectSubWaveFinish(const LineAndBombEffect&, const LineSubEffect&) override { ++finished; }
        std::vector<GridCell> starts;
        int finished = 0;
    } view;
    Begin(Quiet(5, 5, {{{2, 0}, 'B'}, {{2, 1}, '-'}}));
    api.comboMech->listener = &view;
    Swipe({2, 1}, GridDir::LEFT);
    WaitForEffects();
    // The combo sits at (2,0), so the start to its left falls off the board, leaving the centre
    // and three neighbours.
    EXPECT_THAT(view.starts, ElementsAre(GridCell{2, 0}, GridCell{1, 0}, GridCell{3, 0}, GridCell{2, 1}));
    // Rows 1 to 3 and columns 0 and 1 are on the board, five lines with two sub-waves each. They
    // cover 15 cells in the rows and 4 more in the columns, 19 in all.
    EXPECT_EQ(view.finished, 10);
    EXPECT_EQ(Probe().hits.size(), 19u);
}

class Tools : public Boosters {
protected:
    bool Use(BoostActionType type, GridCell pos = CENTER) { return Do<BoostAction>(type, pos); }
    int WaitForSweep() {
        return WaitUntil([&] { return !api.boostActionMech->EffectInProgress(); });
    }

    void SetUp() override { Begin(Quiet(9, 9, {{{8, 8}, 'B'}, {{0, 0}, '.'}})); }
    // Tools are free: whatever a test does with them, the 20 turns must still be there.
    void TearDown() override { EXPECT_EQ(TurnsLeft(), 20); }
};

TEST_F(Tools, TheShovelHitsOneCellThatHoldsSomething) {
    EXPECT_FALSE(Use(BoostActionType::Shovel, {0, 0}));
    EXPECT_THROW(Use(BoostActionType::None), std::out_of_range);
    ASSERT_TRUE(Use(BoostActionType::Shovel));
    Wait(750);
    ExpectHits([](GridVector v) { return If(v == GridVector::ZERO, 750); });
}

TEST_F(Tools, TheSaberSweepsTheRowFromTheLeft) {
    ASSERT_TRUE(Use(BoostActionType::Saber));
    // A second tool is refused while the first is still sweeping.
    EXPECT_FALSE(Use(BoostActionType::Shovel));
    EXPECT_EQ(WaitForSweep(), 1040);
    // deltaCol + 4 is the column itself, so column 0 is hit at 700 and column 8 at 1020, 20 before
    // the sweep ends.
    ExpectHits([](GridVector v) { return If(v.deltaRow == 0, 700 + 40 * (v.deltaCol + 4)); });
}

TEST_F(Tools, TheAnchorDropsDownTheColumn) {
    ASSERT_TRUE(Use(BoostActionType::Anchor));
    WaitForSweep();
    ExpectHits([](GridVector v) { return If(v.deltaCol == 0, 225 + 70 * (v.deltaRow + 4)); });
}

TEST_F(Tools, TheAnchorSetsOffFromTheFirstCellOfAColumnWithoutSea) {
    Begin(Quiet(9, 9, {{{0, 0}, '#'}, {{1, 0}, '#'}, {{8, 8}, 'B'}}));
    ASSERT_TRUE(Use(BoostActionType::Anchor, {5, 0}));
    WaitForSweep();
    std::map<GridCell, int> expected;
    for (int row = 2; row < 9; ++row)
        expected[{row, 0}] = 225 + 30 * 2 + 70 * (row - 2);
    EXPECT_EQ(HitTimes(startTime), expected);
}

class AtSea : public Boosters {
protected:
    void SetUp() override {
        Rows rows(5, "#####");
        // Rows 0 to 4 are the sea, counted in half rows 0 to 9; the land begins at row 5. Half row
        // n belongs to row n / 2.
        rows.insert(rows.end(), {"rygbJ", "gbpry", "prygb", "y|bpr"});
        Begin(TestLevel(rows).Block("test-sea", Json::object()));
        sea = round.FindMech<TestSeaMech>();
    }

    /// The half rows hit in one column, each with its time.
    std::vector<std::pair<int, int>> HitsInColumn(int col) const {
        std::vector<std::pair<int, int>> hits;
        for (const auto& [pos, time] : sea->hits)
            if (pos.col == col)
                hits.emplace_back(pos.dblRow, time - startTime);
        return hits;
    }

    TestSeaMech* sea = nullptr;
};

using Hits = std::vector<std::pair<int, int>>;

TEST_F(AtSea, ARisingWaveStopsAtTheFirstShip) {
    sea->shipPos = {7, 1};
    Tap({8, 1});
    WaitForEffects();
    // From row 8 the wave needs 40 for each whole row and enters half row 9 at 160. At sea each
    // half row takes 20, and the ship in half row 7 takes the last hit.
    EXPECT_EQ(HitsInColumn(1), (Hits{{9, 160}, {8, 180}, {7, 200}}));
}

TEST_F(AtSea, AWaveFiredInTheZoneStartsOnTheLowerHalfAndPassesShips) {
    sea->shipPos = {2, 0};
    api.boostTileMech->TriggerEffectWithoutBoostTile(BoostTileType::Line, Cell({1, 0}), GridOrient::VER);
    WaitForEffects();
    // Row 1 is made of half rows 2 and 3, and the wave starts on 3. The ship at 2 is hit at 20 and
    // does not hold the wave up.
    EXPECT_THAT(HitsInColumn(0),
                testing::UnorderedElementsAreArray(
                    Hits{{0, 60}, {1, 40}, {2, 20}, {3, 0}, {4, 20}, {5, 40}, {6, 60}, {7, 80}, {8, 100}, {9, 120}}));
}

TEST_F(AtSea, ABombIsSymmetricAroundItsHalfRow) {
    api.boostTileMech->TriggerEffectWithoutBoostTile(BoostTileType::Bomb, Cell({3, 0}), {}, sea->FindSeaCell({7, 0}));
    WaitForEffects();
    // The bomb reaches four half rows each way from 7, so 3 is hit and 2 is not. Times go by whole
    // rows: 6 and 7 share row 3 and are hit at 0, 4 and 5 at 20. Downwards, 10 and 11 would
    // already be land.
    EXPECT_THAT(HitsInColumn(0),
                testing::UnorderedElementsAreArray(Hits{{3, 40}, {4, 20}, {5, 20}, {6, 0}, {7, 0}, {8, 20}, {9, 20}}));
}

TEST_F(AtSea, AJetOnTheShoreHitsTheWaterAboveAndLandsAtSea) {
    Tap({5, 4});
    WaitForEffects();
    ASSERT_EQ(sea->hits.size(), 2u);
    EXPECT_EQ(HitsInColumn(4).front(), std::pair(9, 150));
    // The listener's landing call is for board cells; a landing at sea shows up only as the second
    // sea hit.
    EXPECT_TRUE(landings.empty());
}

TEST_F(AtSea, TheSaberSweepsAHalfRowAndTheAnchorBothHalves) {
    EXPECT_FALSE(Do<BoostActionAtSea>(BoostActionType::Shovel, SemiCell{3, 2}));
    // The sea ends at half row 9, so 10 is refused, as is the shovel anywhere on the water tried
    // here.
    EXPECT_FALSE(Do<BoostActionAtSea>(BoostActionType::Saber, SemiCell{10, 2}));
    ASSERT_TRUE(Do<BoostActionAtSea>(BoostActionType::Saber, SemiCell{3, 2}));
    Settle();
    EXPECT_THAT(HitsInColumn(4), ElementsAre(std::pair(3, 700 + 4 * 40)));
    sea->hits.clear();
    ASSERT_TRUE(Do<BoostActionAtSea>(BoostActionType::Anchor, SemiCell{3, 2}));
    Settle();
    EXPECT_EQ(HitsInColumn(2).size(), 10u);
}

} // namespace
} // namespace tallowby::match3
