/*
 * Builds small levels around one or two board elements, hits them directly or with a booster, and
 * checks damage, goal counts, the marks that steer jets, and how long cells stay shut. Hits go
 * straight to the hit mech, so a test can choose strength and colour without arranging a match.
 * Waits are measured from the previous one, so the expected times in a test add up. The last tests
 * load incomplete or broken levels and check the code or message that comes back.
 */
#include "match3/elements/box/BoxMech.h"
#include "match3/elements/cauldron/CauldronMech.h"
#include "match3/elements/cloud/CloudMech.h"
#include "match3/elements/cocktail/CocktailMech.h"
#include "match3/elements/coconut/CoconutMech.h"
#include "match3/elements/faller/FallerMech.h"
#include "match3/elements/helm/HelmMech.h"
#include "match3/elements/maskbox/MaskBoxMech.h"
#include "match3/elements/orangebox/OrangeBoxMech.h"
#include "match3/elements/piratebox/PirateBoxMech.h"
#include "match3/elements/rope/RopeMech.h"
#include "match3/elements/rune/RuneMech.h"
#include "match3/elements/sandcastle/SandCastleMech.h"
#include "match3/elements/suitcase/SuitcaseMech.h"
#include "match3/elements/totem/TotemMech.h"
#include "match3/elements/wall/WallMech.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/input/InputActions.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {

namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

constexpr int RED = 1;
constexpr int PURPLE = 5;
constexpr int MODE_ALL = 1;

/// Notes how many hits each marked cell is asked for.
struct MarkList : IJetHitCellMarker {
    // A second mark on the same cell replaces the first instead of adding to it.
    void MarkHitCell(BoardCell* cell, int hitCount) override { hits[cell->pos] = hitCount; }
    void MarkHitSeaCell(SeaCell*, int) override {}
    void AddTimeout(int) override {}
    // Without a separate list, marks made for searching land in this one. The list is borrowed and
    // must outlive its use.
    IJetHitCellMarker& MarkerForSearch() override { return search ? *search : *this; }
    void IncrementPriority(int) override {}
    void DecrementPriority(int) override {}

    std::map<GridCell, int> hits;
    MarkList* search = nullptr;
};

/// Boards are six cells wide. Under the rows given lies a still one with a booster, which is a move, and a goal out of
/// reach keeps the round going.
class Elements : public RoundTest {
protected:
    // The element's goal has index 0 and the red tiles have index 1, so goals added by a test
    // start at 2. The default of 99 keeps the element's own goal from being met by accident.
    static TestLevel With(Rows rows, const char* block, int mechId, Json data, int goalCount = 99) {
        rows.insert(rows.end(), {"######", "J#####"});
        return TestLevel(rows)
            .Block(block, data)
            .Goal(mechId, goalCount, 0, MODE_ALL)
            .Goal(MechId::SIMPLE_TILE, 999, RED);
    }

    /// The element's top-left cell is (0, 0), and a horizontal line waits in its lower row.
    void StartSquare(const char* block, int mechId) {
        Start(With({"..####", "..-###"}, block, mechId, {{"positions", {0}}}));
    }

    // Hits the cell itself, with a new source for each hit. Repeated hits from one source may
    // count as one, as the cover of the mask box shows.
    void Strike(GridCell pos, int times = 1, HitStrength strength = HitStrength::Strong, int colorId = 0) {
        for (int i = 0; i < times; ++i)
            api.hitMech->HitCell(Cell(pos), api.hitMech->NewHitSource(), strength, colorId);
    }
    // Stands in for a match next to the cell: a weak hit that carries the colour of the match. No
    // tiles are matched.
    void MatchBeside(GridCell pos, int colorId = RED, int times = 1) { Strike(pos, times, HitStrength::Weak, colorId); }

    // Returns the time waited from the moment of the call until figures may enter the cell again.
    int TimeUntilOpen(GridCell pos) {
        return WaitUntil([&] { return !Cell(pos).HasFigMoveInLock(); });
    }

    // Collects what the goals of the round ask for now, as the number of hits wanted per cell.
    std::map<GridCell, int> GoalMarks(MarkList* search = nullptr) {
        MarkList marks;
        marks.search = search;
        api.goalMech->MarkJetHitCellsForRoundGoals(marks);
        return marks.hits;
    }

    template <class TMech>
    TMech& Get() const {
        return *round.FindMech<TMech>();
    }
};

TEST_F(Elements, ABoxLosesALevelToEachMatchBesideItAndItsCellStaysShutAWhile) {
    // Positions are indices that run row by row, so 18 on a board six wide is row 3, column 0.
    Start(With({"r#g#b#", "r#g#b#", "yrygyb", "X#####"}, "box", MechId::BOX, {{"boxes", {{{"p", 18}, {"l", 3}}}}}));
    // Moves the red tile at (2, 1) under the two reds of column 0. That makes a match right above
    // the box, which goes from level 3 to 2.
    ASSERT_TRUE(Swipe({2, 1}, GridDir::LEFT));
    Settle();
    EXPECT_EQ(Cell({3, 0}).box->level, 2);
    EXPECT_EQ(GoalMarks()[GridCell(3, 0)], 2);

    MatchBeside({3, 0}, RED, 2);
    EXPECT_TRUE(Get<BoxMech>().Boxes().empty());
    // The goal counts whole boxes, not levels.
    EXPECT_EQ(GoalCount(), 1);
    EXPECT_EQ(TimeUntilOpen({3, 0}), 450);
}

TEST_F(Elements, MetalBoxSuitcaseAndTotemYieldOnlyToStrongHits) {
    TestLevel source = With({"..####", "...-.#"}, "suitcase", MechId::SUITCASE, {{"positions", {0}}});
    // The metal box stands at (1, 2) and the totem at index 10, which is (1, 4), on either side of
    // the line at (1, 3). One tap reaches them and the suitcase.
    source.Block("metal-box", {{"boxes", {{{"p", 8}, {"l", 1}}}}}).Goal(MechId::METAL_BOX, 9);
    Start(source.Block("totem", {{"positions", {10}}}).Goal(MechId::TOTEM, 9));
    const auto state = [&] {
        return std::tuple(Get<SuitcaseMech>().Suitcases()[0]->level, GoalCount(2), GoalCount(3));
    };
    // Weak hits on the suitcase, the metal box and the totem in turn change nothing.
    for (int col : {1, 2, 4})
        MatchBeside({1, col});
    EXPECT_EQ(state(), std::tuple(5, 0, 0));
    ASSERT_TRUE(Tap({1, 3}));
    Settle();
    EXPECT_EQ(state(), std::tuple(4, 1, 1));
}

TEST_F(Elements, APirateBoxTakesOneDamageFromALineAndAsksJetsForWhatIsLeft) {
    StartSquare("pirate-box", MechId::PIRATE_BOX);
    // The line passes over two cells of the box but takes one of its four levels.
    Tap({1, 2});
    Settle();
    for (int level = 3; level > 0; --level) {
        // The marks may be spread over several cells, so their sum is compared with the levels
        // left.
        int asked = 0;
        for (const auto& [pos, hits] : GoalMarks())
            asked += hits;
        EXPECT_EQ(asked, level);
        EXPECT_EQ(GoalCount(), 0);
        MatchBeside({0, 0});
    }
    EXPECT_EQ(GoalCount(), 1);
    EXPECT_EQ(TimeUntilOpen({1, 1}), 450);
}

TEST_F(Elements, ALineTakesAnOrangeBoxsCoverOrTwoOranges) {
    StartSquare("orange-box", MechId::ORANGE_BOX);
    // The reference is last used while the box still stands.
    const OrangeBox& box = *Cell({0, 0}).orangeBox;
    Tap({1, 2});
    Settle();
    EXPECT_EQ(std::pair(box.hasCover, box.orangeCount), std::pair(false, 10));
    // The first line was used up by the tap, so a new one is put in the same cell.
    Do<DbgSpawnBoostTileAction>(GridCell{1, 2}, BoostTileType::Line, GridOrient::HOR);
    Tap({1, 2});
    Settle();
    EXPECT_EQ(box.orangeCount, 8);
    // Eight oranges are left, so the ninth hit finds nothing. The goal counts oranges, ten in all,
    // and not the box.
    MatchBeside({0, 1}, PURPLE, 9);
    EXPECT_EQ(GoalCount(), 10);
    EXPECT_TRUE(Get<OrangeBoxMech>().Boxes().empty());
}

TEST_F(Elements, MasksAndBottlesGoByColourOrAtRandomToABlast) {
    StartSquare("mask-box", MechId::MASK_BOX);
    const HitSource uncovering = api.hitMech->NewHitSource();
    api.hitMech->HitCell(Cell({0, 0}), uncovering);
    Settle();
    api.hitMech->HitCell(Cell({0, 1}), uncovering);
    EXPECT_EQ(Cell({0, 0}).maskBox->maskColorIds.size(), 4u) << "what took the cover off does nothing more";
    // The box holds colours 1 to 4. Purple is 5 and colour 0 names none, so neither takes a mask.
    // Red takes one, and its second hit finds no red left.
    MatchBeside({0, 0}, PURPLE);
    MatchBeside({0, 0}, 0);
    MatchBeside({0, 0}, RED, 2);
    EXPECT_EQ(Cell({0, 0}).maskBox->maskColorIds, std::vector({2, 3, 4}));
    // Strong hits without a colour take the remaining three masks in whatever order the draw
    // gives.
    Strike({1, 1}, 3);
    EXPECT_EQ(GoalCount(), 4);
    EXPECT_FALSE(Cell({0, 0}).maskBox);

    StartSquare("cocktail", MechId::COCKTAIL);
    // Two of the eight bottles are red, so the third red hit is lost. The six strong hits then
    // take the rest.
    MatchBeside({0, 0}, RED, 3);
    EXPECT_EQ(GoalCount(), 2);
    Strike({1, 1}, 6);
    EXPECT_EQ(GoalCount(), 8);
    EXPECT_EQ(Settle(), 1000);
}

TEST_F(Elements, ACastleSpillsSandAndHoldsTheSandGoalOpenUntilThen) {
    // The goals are sand at index 0, red tiles at 1, cauldrons at 2 and castles at 3. The sand
    // goal asks for one piece, which the sand at (0, 5) can supply.
    TestLevel source =
        With({"......", "......", "......", "...#.."}, "sand", MechId::SAND, {{"elements", {{{"p", 5}, {"l", 1}}}}}, 1);
    source.Block("cauldron", {{"positions", {0}}}).Goal(MechId::CAULDRON, 9);
    Start(source.Block("sand-castle", {{"positions", {7}}}).Goal(MechId::SAND_CASTLE, 1));
    const Goal& sandGoal = *Get<SandMech>().goal;
    MatchBeside({0, 5});
    // The weak hit takes the sand's extra level, and the next hit removes it.
    EXPECT_EQ(GoalCount(), 0);
    Strike({0, 5});
    EXPECT_EQ(GoalCount(), 1);
    // One of one is collected, yet the goal stays open because the castle can still add sand.
    EXPECT_FALSE(sandGoal.IsComplete());

    MatchBeside({1, 1}, RED, 5);
    EXPECT_EQ(GoalCount(3), 1);
    EXPECT_EQ(WaitUntil([&] { return !Get<SandMech>().Elements().empty(); }), 400);
    // The spilled sand raises the total of the goal, which started at 1.
    EXPECT_EQ(sandGoal.progress.totalCount, 1 + 14) << "all sixteen cells but the cauldron's and the hole";
    // Two hits clear each new piece of sand.
    for (GridCell pos : GridRect(0, 0, 4, 4).Cells())
        Strike(pos, 2);
    EXPECT_TRUE(sandGoal.IsComplete());
}

TEST_F(Elements, CauldronsCountEveryHitUntilTheirGoalIsMet) {
    Start(With({"..####"}, "cauldron", MechId::CAULDRON, {{"positions", {0, 1}}}, 3));
    MatchBeside({0, 0});
    // One of three is counted, so two more hits are asked for.
    EXPECT_EQ(GoalMarks()[GridCell(0, 1)], 2);
    Strike({0, 1}, 2);
    EXPECT_TRUE(Get<CauldronMech>().CauldronsTurnedOff());
    // With the goal met, the cauldrons are turned off and the shovel is refused there.
    EXPECT_FALSE(Do<BoostAction>(BoostActionType::Shovel, GridCell{0, 0}));
}

TEST_F(Elements, AWallCollapsesInRingsFromTheCellHitFiveTimes) {
    Start(With({"...###"}, "wall", MechId::WALL, {{"walls", {{{"p", {0, 1, 2}}}}}}));
    // Three cells in a row meet at two seams.
    EXPECT_EQ(Get<WallMech>().Walls()[0]->seams.size(), 2u);
    Strike({0, 0});
    Strike({0, 1}, 4);
    // Hits are counted for each cell apart, so the one on (0, 0) doesn't help. Jets are sent to
    // (0, 1), which needs just one more.
    EXPECT_EQ(GoalMarks(), (std::map<GridCell, int>{{{0, 1}, 1}}));
    // One hit more than needed: the fifth starts the collapse and the sixth must not disturb it.
    Strike({0, 1}, 2);
    EXPECT_TRUE(GoalMarks().empty());
    // The cell hit goes after 100 ms and both neighbours go 80 ms later.
    EXPECT_EQ(WaitUntil([&] { return GoalCount() == 1; }), 100);
    EXPECT_TRUE(Cell({0, 0}).wall && !Cell({0, 1}).wall);
    EXPECT_EQ(WaitUntil([&] { return GoalCount() == 3; }), 80);
    EXPECT_TRUE(Get<WallMech>().Walls().empty());
    EXPECT_EQ(TimeUntilOpen({0, 2}), 200);
}

TEST_F(Elements, AStandCollapsesWhenEveryBuoyIsGone) {
    Start(With({"...###"}, "lifebuoy", MechId::LIFEBUOY, {{"stands", {{{"p", {0, 1, 2}}}}}}));
    // The cell has one buoy, so the two extra hits are lost. The weak hit on (0, 1) takes a buoy
    // as well.
    Strike({0, 0}, 3);
    MatchBeside({0, 1});
    EXPECT_EQ(GoalMarks(), (std::map<GridCell, int>{{{0, 2}, 1}}));
    Strike({0, 2});
    // The collapse starts at (0, 2), the last cell hit: it goes at 100 ms, (0, 1) at 180 and (0,
    // 0) at 260.
    EXPECT_EQ(WaitUntil([&] { return GoalCount() == 3; }), 100 + 2 * 80);
}

TEST_F(Elements, ARopeShortensFromItsLooseEndAtThePaceOfItsAnimation) {
    // The rope covers columns 1 to 5 and shortens from the end given by "e".
    Start(With({"-....."}, "rope", MechId::ROPE, {{"ropes", {{{"s", 5}, {"e", 1}}}}}));
    Tap({0, 0});
    Settle();
    Wait(600);
    // The line sweeps over the whole rope but shortens it by one cell.
    EXPECT_EQ(Get<RopeMech>().Ropes()[0]->cells.size(), 4u);
    EXPECT_FALSE(Cell({0, 1}).rope);

    MatchBeside({0, 5}, RED, 3);
    // Three matches finish the four cells left, and the goal counts the rope once.
    EXPECT_EQ(GoalCount(), 1);
    // The waits follow one another, so the cells open 300, 700 and 1150 ms after the matches.
    EXPECT_EQ(TimeUntilOpen({0, 2}), 300);
    EXPECT_EQ(TimeUntilOpen({0, 3}), 400);
    EXPECT_EQ(TimeUntilOpen({0, 5}), 450);
}

TEST_F(Elements, ACloudShieldsItsCellAndKeepsMovesAndMatchesOut) {
    // The cloud covers the third red tile, which keeps the three reds from matching. Moves out of
    // its cell and into it are refused.
    Start(With({"rrrg.."}, "cloud", MechId::CLOUD, {{"positions", {2}}}));
    EXPECT_FALSE(Swipe({0, 2}, GridDir::RIGHT));
    EXPECT_FALSE(Swipe({0, 3}, GridDir::LEFT));
    Strike({0, 2});
    EXPECT_EQ(GoalCount(), 1);
    // Without the cloud the waiting match goes off by itself.
    EXPECT_EQ(WaitUntil([&] { return Count("r") == 0; }), 500);
}

TEST_F(Elements, JetsSeekAHiddenGoalAtTheEdgeOfTheClouds) {
    TestLevel source = With({"....##"}, "box", MechId::BOX, {{"boxes", {{{"p", 0}, {"l", 1}}}}});
    Start(source.Block("cloud", {{"positions", {0, 1, 2}}}).Goal(MechId::CLOUD, 3, 0, MODE_ALL));
    MarkList direct;
    // Receives the marks for places that have to be uncovered first.
    MarkList search;
    direct.search = &search;
    // Called on the box mech directly, so that marks for the cloud goal don't mix in.
    Get<BoxMech>().MarkJetHitCellsForOwnGoals(direct, *Get<BoxMech>().goal);
    EXPECT_TRUE(direct.hits.empty());
    // The box lies under the cloud at (0, 0). The search points to (0, 2), the cloud next to the
    // open cell (0, 3).
    EXPECT_EQ(search.hits, (std::map<GridCell, int>{{{0, 2}, 1}}));
}

TEST_F(Elements, ACoconutIsCollectedOnlyOnAReceiverInView) {
    TestLevel source = With({"#.####", "#g####"}, "coconut", MechId::COCONUT, {{"positions", {1}}});
    Start(source.Block("cloud", {{"positions", {1, 7}}}).Goal(MechId::CLOUD, 2, 0, MODE_ALL));
    // The first hit removes the cloud, and the second doesn't collect the coconut, which isn't on
    // a receiver yet.
    Strike({0, 1}, 2);
    EXPECT_EQ(GoalCount(), 0);
    // Removing the tile below lets the coconut drop to (1, 1), where the second cloud still hides
    // it.
    api.KillTile(*Cell({1, 1}).fixedTile, true);
    Settle();
    EXPECT_EQ(Board()[1], "#*####");
    Strike({1, 1});
    EXPECT_EQ(WaitUntil([&] { return GoalCount() == 1; }), 500);

    // A coconut whose column has no further cell below it is refused with code 108.
    EXPECT_EQ(Load(With({"#.####"}, "coconut", MechId::COCONUT, {{"positions", {1}}})), 108);
}

TEST_F(Elements, RunesTakeTwoHitsAndAreGeneratedWithinTheirLimits) {
    TestLevel source = With({"#.####", "#.####", "#.####"}, "rune", MechId::RUNE,
                            {{"positions", {13}}, {"maxTotal", 3}, {"maxOnBoard", 2}});
    // Adds runes to what the generator may drop, with a number so high that the two limits, and
    // not chance, decide how many appear.
    source.Generators().blocks["generator"]["tiles"].push_back({{"m", MechId::RUNE}});
    source.blocks["generator"]["usuals"]["props"]["w"].push_back(100000);
    Start(source);
    // Three cells are open, but no more than two runes may be on the board.
    EXPECT_EQ(Count("*"), 2);
    for (int collected = 0; collected < 3; ++collected) {
        // The position is read anew on every pass, because tiles have fallen and been replaced
        // since the last one.
        const GridCell pos = Get<RuneMech>().Tiles().at(0)->fixedCell->pos;
        EXPECT_EQ(GoalMarks()[pos], 2);
        MatchBeside(pos);
        EXPECT_EQ(GoalCount(), collected);
        MatchBeside(pos);
        Settle();
    }
    EXPECT_EQ(GoalCount(), 3);
    // Three runes were made in all, so none replaces the last one.
    EXPECT_EQ(Count("*"), 0);
}

TEST_F(Elements, AFallerDropsOnceBothCellsBelowAreFree) {
    TestLevel source({"#..#", "#rg#", "J###"});
    // The faller lies across columns 1 and 2 of row 0, above the red and the green tile.
    Start(source.Block("faller", {{"elems", {{{"p", 1}, {"o", 1}}}}}));
    const FallerElement& faller = Get<FallerMech>().Elements().front();
    // Frees one of the two cells below, which isn't enough.
    Strike({1, 1});
    Settle();
    EXPECT_EQ(faller.Rect(), GridRect(0, 1, 1, 2));
    for (int col : {1, 2})
        Strike({1, col});
    Settle();
    EXPECT_EQ(faller.Rect(), GridRect(1, 1, 1, 2));
    // The cell it left must be open to figures again.
    EXPECT_FALSE(Cell({0, 2}).HasFigMoveInLock());
}

TEST_F(Elements, EachNeedsItsGoal) {
    const auto failure = [&](const TestLevel& source) {
        const int code = Load(source);
        // The parameter is static and is written by loading, so it has to be read after Load.
        return std::pair(code, std::get<int>(LevelLoadingResultCode::param));
    };
    const auto level = [](const char* block) { return TestLevel({"J"}).Block(block, Json::object()); };
    EXPECT_EQ(failure(level("box")), std::pair(101, 60));
    EXPECT_EQ(failure(level("helm")), std::pair(101, 66));
    EXPECT_EQ(failure(level("sand-castle")), std::pair(101, 61));
    // The castle needs two goals. Once the sand goal 61 is present, the missing castle goal 72 is
    // reported.
    EXPECT_EQ(failure(level("sand-castle").Block("sand", Json::object()).Goal(MechId::SAND, 1)), std::pair(101, 72));
    // Here the goal exists but the empty block places no element, which gives code 103 instead of
    // 101.
    for (const auto& [block, id] : {std::pair{"cloud", 64}, {"mask-box", 67}, {"cocktail", 74}})
        EXPECT_EQ(failure(level(block).Goal(id, 1)), std::pair(103, id));
}

TEST_F(Elements, BrokenBlocksAreRefusedByNameAndIndex) {
    // The board is three by three, so valid indices run from 0 to 8, and 8 is taken by the
    // booster. Two squares at 0 and 4 share the centre cell. Indices 2 and 3 follow each other but
    // lie at opposite ends of two rows, and 0 to 4 is a diagonal.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"box", R"({"boxes": [{"p": 9}]})", "index 9 lies outside"},
        {"sand", R"({"elements": [{"p": -1}]})", "index -1 lies outside"},
        {"cloud", R"({"positions": [4, 4]})", "index 4 overlaps"},
        {"helm", R"({"positions": [8]})", "index 8 has no free cell"},
        {"faller", R"({"elems": [{"p": 6, "o": 2}]})", "index 6 lies outside"},
        {"suitcase", R"({"positions": [2]})", "index 2 lies outside"},
        {"orange-box", R"({"positions": [0, 4]})", "index 4 overlaps"},
        {"wall", R"({"walls": [{}]})", "has no cells"},
        {"lifebuoy", R"({"stands": [{"p": [2, 3]}]})", "index 2 is not in one piece"},
        {"rope", R"({"ropes": [{"s": 0, "e": 4}]})", "index 0 is not straight"},
    };
    for (const auto& entry : cases) {
        const std::string block = std::get<0>(entry);
        EXPECT_THAT(
            ErrorOf([&] { Load(TestLevel({"...", "...", "..J"}).Block(block, Json::parse(std::get<1>(entry)))); }),
            testing::AllOf(HasSubstr("block " + block), HasSubstr(std::get<2>(entry))));
    }
}

} // namespace

} // namespace tallowby::match3
