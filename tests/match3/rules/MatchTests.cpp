/*
 * Checks matching from hint to booster, then the shuffle that follows when no move is left. The
 * match tests use tiny boards where one swipe ends after 150 and its effects can be counted,
 * partly through a probe that records hits. The shuffle tests kill a bomb that was the board's
 * only move, which sets the shuffle off once the board is still.
 */
#include "match3/rules/TurnHint.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/match/MatchMech.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "match3/support/TestMechs.h"

namespace tallowby::match3 {
namespace {

using Match = ProbedRoundTest;

TEST_F(Match, EachShapeIsHintedAndMakesItsBooster) {
    struct Case {
        TestLevel board;
        GridCell from;
        GridDir dir;
        char booster;
        int rating;
        std::size_t cellCount;
    };
    // Ratings rise with the booster: 0 for none, 1 for a line, 2 for a jet, 4 for a bomb and 8 for
    // a colour bomb. A row of four makes an upright line and a column of four a level one.
    const Case cases[] = {
        {{"##r", "rrg"}, {0, 2}, GridDir::DOWN, '.', 0, 3},
        {{"##r#", "rrgr"}, {0, 2}, GridDir::DOWN, '|', 1, 4},
        {{"r#", "gr", "r#", "r#"}, {1, 1}, GridDir::LEFT, '-', 1, 4},
        {{"rgr", "rr#"}, {0, 2}, GridDir::LEFT, 'J', 2, 4},
        {{"#r#", "rgr", "#r#", "#r#"}, {0, 1}, GridDir::DOWN, 'B', 4, 5},
        {{"r##", "grr", "r##", "r##"}, {0, 0}, GridDir::DOWN, 'B', 4, 5},
        {{"##r##", "rrgrr"}, {0, 2}, GridDir::DOWN, 'C', 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booster);
        Start(c.board);
        std::vector<TurnHint> hints;
        api.GetTurnHints(hints);
        ASSERT_FALSE(hints.empty());
        std::ranges::sort(hints, [](auto& a, auto& b) { return TurnHint::CompareByRating(a, b) < 0; });
        // The best hint sorts to the front, so a small match, rated 0, would show up at the back.
        EXPECT_EQ(hints.back().type == TurnHintType::SmallMatch, c.rating == 0) << "small matches give way to boosters";
        EXPECT_EQ(hints[0].swapFromCell->pos, c.from);
        EXPECT_EQ(hints[0].rating, c.rating);
        TurnHintDetails details;
        api.GetTurnHintDetails(hints[0], details);
        const GridCell target = c.from.GetAdjCell(c.dir);
        EXPECT_EQ(details.formCells.size(), c.cellCount);
        // The cell that the swiped tile moves into comes first among the cells, and the booster
        // appears there.
        EXPECT_EQ(details.formCells.at(0)->pos, target);

        ASSERT_TRUE(Swipe(c.from, c.dir));
        Wait(150);
        EXPECT_EQ(GoalCount(), static_cast<int>(c.cellCount));
        EXPECT_EQ(Board()[target.row][target.col], c.booster);
    }
}

TEST_F(Match, ACombosHintPutsSmallMatchesAside) {
    Start({"##r#BC", "rrg#yb"});
    std::vector<TurnHint> hints;
    api.GetTurnHints(hints);
    ASSERT_EQ(hints.size(), 1u);
    // A combo starts from 16 and adds the ratings of its two boosters, here bomb and colour bomb.
    EXPECT_EQ(hints[0].rating, 16 + 4 + 8);
    Tap({0, 4});
    EXPECT_THAT(ErrorOf([&] { api.GetTurnHints(hints); }), testing::HasSubstr("while system unstable"));
}

TEST_F(Match, ANewBoosterIsProtectedFor600Ms) {
    Start({"##r#", "rrgr"});
    Swipe({0, 2}, GridDir::DOWN);
    // The booster appears at 150, so this is the last protected moment; one more step makes 600.
    Wait(150 + 599);
    EXPECT_FALSE(Tap({1, 2}));
    Do<DbgHitAction>(GridCell{1, 2});
    EXPECT_EQ(Count("|"), 1);
    Wait(1);
    EXPECT_TRUE(Tap({1, 2}));
}

TEST_F(Match, SendsOneWeakHitToEachNeighbourAndPutsTheBoosterBesideAShieldedOrigin) {
    // Cell 6 is (1, 2), the target of the swipe. Its red survives the match, so the booster moves
    // to (1, 1).
    Start(Probed({"gyry", "rrbr"}, {6}));
    Swipe({0, 2}, GridDir::DOWN);
    Wait(150);
    EXPECT_EQ(Board(), (Rows{"gyby", ".|r."}));
    // The four matched cells have four neighbours, all in row 0, and each is hit once.
    EXPECT_EQ(std::ranges::count(Probe().hits, HitStrength::Weak, &ProbeMech::Record::strength), 4);
}

TEST_F(Match, WaitsForATileThatIsAboutToJoin) {
    Start(Probed({"###r#B", "##rX##", "rrXX##"}));
    Do<DbgHitAction>(GridCell{1, 3});
    Do<DbgHitAction>(GridCell{2, 3});
    // The red of column 3 falls two cells in 189. The one in column 2 starts 30 later and falls
    // one cell in 129, so it lands at 159 and completes three reds. The match must hold for the
    // remaining 30 to take the fourth.
    Wait(30);
    Do<DbgHitAction>(GridCell{2, 2});
    WaitUntil([&] { return Board()[2] == "rrr.##"; });
    EXPECT_EQ(WaitUntil([&] { return GoalCount() > 0; }), 30);
    EXPECT_EQ(GoalCount(), 4);
}

using Shuffle = ProbedRoundTest;

TEST_F(Shuffle, GivesABoardWithoutAMoveOneAndNoMatch) {
    for (int seed = 1; seed <= 10; ++seed) {
        Start(Quiet(6, 6, {{{0, 0}, 'B'}}), seed);
        const int reds = Count("r");
        api.KillTile(*Cell({0, 0}).fixedTile, true);
        WaitUntil([&] { return api.shuffleMech->ShuffleCount() == 1; });
        EXPECT_EQ(WaitUntil([&] { return api.inputMech->IsInputEnabled(); }), 500);
        // A shuffle moves tiles about without changing their colours.
        EXPECT_EQ(Count("r"), reds);

        std::vector<TurnHint> hints;
        api.GetTurnHints(hints);
        EXPECT_FALSE(hints.empty());
        // Rechecking every cell would start any match that the shuffle left behind and make the
        // system unstable.
        for (BoardCell* cell : api.BoardCells())
            api.matchMech->RecheckMatchAtCell(*cell);
        EXPECT_TRUE(api.IsSystemStable());
    }
}

TEST_F(Shuffle, AnImpossibleBoardKeepsItsColorsAndIsLostOnce) {
    Start({"rygbp#B"});
    EXPECT_TRUE(Do<DbgShuffleAction>()) << "the bomb is a move, so any arrangement will do";
    Settle();
    const std::string tiles = Board()[0].substr(0, 5);
    // Five different colours allow no move in any order, so the shuffle cannot succeed once the
    // bomb is gone.
    api.KillTile(*Cell({0, 6}).fixedTile, true);
    Settle();
    EXPECT_EQ(Board()[0].substr(0, 5), tiles);
    // Makes the system unstable and stable once more, which must not report the loss a second
    // time.
    api.AddSystemInstability();
    api.RemoveSystemInstability();
    EXPECT_THAT(finishes, testing::ElementsAre(FinishReason::Fail));
}

} // namespace
} // namespace tallowby::match3
