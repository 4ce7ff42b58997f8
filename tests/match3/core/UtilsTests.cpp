/*
 * Checks the small tools under the engine: the random generator, rounding, the item pool, the
 * index set, the timeline, grid geometry and the dump that goes with an engine error. Many
 * expectations fix an exact order or number of random draws, because a replay repeats a round only
 * if these stay the same. Changing such a detail can alter recorded rounds even where the results
 * look just as good.
 */
#include <numeric>

#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/grid/ViewsDotCoder.h"
#include "match3/core/utils/IndexSet.h"
#include "match3/core/utils/M3CountRelation.h"
#include "match3/core/utils/M3Log.h"
#include "match3/core/utils/M3Pool.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

using testing::ElementsAre;
using Cells = std::vector<GridCell>;

// Each step multiplies the state by 16807 modulo 2^31 - 1, so seed 1 gives 16807 / 2147483647,
// about 7.826e-06.
TEST(Randomizer, FollowsTheMinimalStandardSequenceWithOneDrawForEachResult) {
    M3Randomizer random;
    random.SetSeed(1);
    for (float expected : {7.826369e-06f, 0.1315378f, 0.7556053f, 0.4586501f, 0.5327672f})
        EXPECT_NEAR(random.GetValue(), expected, 1e-7);

    const auto stateAfter = [](auto use) {
        M3Randomizer fresh;
        fresh.SetSeed(1);
        use(fresh);
        return fresh.State();
    };
    std::vector<int> none, one{1}, two{1, 2};
    // GetInt(1) can only give 0 and still uses up a draw. A shuffle draws once less than the list
    // has items, so one item costs nothing.
    EXPECT_EQ(stateAfter([](auto& r) { r.GetInt(1); }), 16807);
    EXPECT_EQ(stateAfter([&](auto& r) { r.ShuffleList(one); }), 1);
    EXPECT_EQ(stateAfter([&](auto& r) { r.ShuffleList(two); }), 16807);
    // The draw comes before the access that throws, so even a failed choice moves the generator
    // on.
    EXPECT_EQ(stateAfter([&](auto& r) { EXPECT_THROW(r.ChooseFromList(none), std::out_of_range); }), 16807);

    random.SetSeed(739806647); // The next state is the largest, which rounds up to 1.
    // The result is held just below 1, which keeps the range half open.
    EXPECT_EQ(random.GetValue(), 0.999999f);
    EXPECT_THAT(ErrorOf([&] { random.SetSeed(-1); }), testing::EndsWith("seed can not be negative"));
}

TEST(Math, RoundsHalvesToEvenAndKeepsFourDecimals) {
    EXPECT_EQ(M3Math::Round(2.5f), 2);
    EXPECT_EQ(M3Math::Round(3.5f), 4);
    EXPECT_EQ(M3Math::Round(-2.5f), -2);
    EXPECT_EQ(M3Math::TruncateFloat(1.23456), 1.2346f);
    // Despite its name, TruncateFloat rounds: 0.00025 is 2.5 units of the fourth decimal, and the
    // half goes to the even 2.
    EXPECT_EQ(M3Math::TruncateFloat(0.00025), 0.0002f);
    EXPECT_EQ(M3Math::Sqrt(2), M3Math::SQRT_2);
    EXPECT_EQ(M3CountRelation(10, 3, true).ToString(), "(0/7;0)");
}

// The pool works as a stack. The second item was released last and comes back first, then the
// first one, still holding 1. The references are used after the pool has handed out more items, so
// growing must not move those already given out.
TEST(Pool, HandsBackTheLastReleasedItemUntouched) {
    M3Pool<int> pool(1);
    int& first = pool.GetItem() = 1;
    int& second = pool.GetItem() = 2;
    pool.ReleaseItem(first);
    pool.ReleaseItem(second);
    pool.Populate(2);
    EXPECT_EQ(&pool.GetItem(), &second);
    EXPECT_EQ(pool.GetItem(), 1);
}

TEST(IndexSet, WalksInOrderAcrossWordsAndSeesOnlyWhatLiesAhead) {
    IndexSet set;
    set.Reset(130);
    // 63 and 64 lie on either side of a 64-bit word boundary, and 129 is the last valid index. The
    // indices are added out of order to show that the walk sorts them.
    for (std::size_t index : {129u, 0u, 64u, 63u})
        set.Add(index);
    EXPECT_EQ(set.FindFrom(1), 63u);
    EXPECT_EQ(set.FindFrom(65), 129u);
    // A start just past the last index is allowed and finds nothing.
    EXPECT_EQ(set.FindFrom(130), IndexSet::NONE);

    // As a walk over every index would: an index added behind the current one waits, one ahead is reached, and one
    // removed before its turn is skipped.
    std::vector<std::size_t> visited;
    set.ForEach([&](std::size_t index) {
        visited.push_back(index);
        if (index == 63) {
            set.Add(5);
            set.Add(100);
            set.Remove(129);
        }
    });
    EXPECT_THAT(visited, ElementsAre(0, 63, 64, 100));
    // Reset empties the set even when the size stays the same.
    set.Reset(130);
    EXPECT_EQ(set.FindFrom(0), IndexSet::NONE);
}

/// Tasks that add more tasks as they run, each remembering the stamp on which it is due.
struct TaskChain {
    // Near and past the stretch that the timeline keeps in queues, and many that meet on one stamp.
    static constexpr int DELAYS[] = {1, 1, 2, 35, 120, 1023, 1024, 1025, 2048, 5000};

    // A task's id is its place in dueStamps, so ids also give the order of adding. The scheduled
    // lambda keeps a pointer to this chain, which therefore must not be moved or copied while
    // tasks wait.
    void Add(int delay) {
        const int id = static_cast<int>(dueStamps.size());
        dueStamps.push_back(timeLine.passedTime + delay);
        timeLine.AddAction(delay, [this, id] { Run(id); });
    }

    // Logs the task, counts it as late if the clock isn't on its stamp, and adds zero to three
    // more. The cap of 3000 tasks in total makes the chain end.
    void Run(int id) {
        ranIds.push_back(id);
        lateRuns += timeLine.passedTime != dueStamps[static_cast<std::size_t>(id)] ? 1 : 0;
        for (int count = random.GetInt(4); count > 0 && dueStamps.size() < 3000; --count)
            Add(DELAYS[random.GetInt(static_cast<int>(std::size(DELAYS)))]);
    }

    LevelRoundTimeLine timeLine;
    M3Randomizer random;
    std::vector<int> dueStamps;
    std::vector<int> ranIds;
    int lateRuns = 0;
};

TEST(TimeLine, RunsEachTaskOnItsStampAndThoseOfOneStampInTheOrderOfAdding) {
    TaskChain chain;
    chain.random.SetSeed(7);
    for (int delay : TaskChain::DELAYS)
        chain.Add(delay);
    chain.Add(NO_TIME_STAMP);
    // The ten delays take ids 0 to 9, so this one is 10.
    const std::size_t neverDue = chain.dueStamps.size() - 1;
    while (chain.timeLine.GetNearestTaskTimeStamp() != NO_TIME_STAMP) {
        // The clock has to be set before the tasks run, because Run compares it with the due stamp
        // and Add counts from it.
        chain.timeLine.passedTime = chain.timeLine.GetNearestTaskTimeStamp();
        chain.timeLine.ExecuteNearestTasks();
    }

    std::vector<int> expected(chain.dueStamps.size());
    std::iota(expected.begin(), expected.end(), 0);
    // Erasing by position works here only because the list is still unsorted and each id sits at
    // its own index.
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(neverDue));
    // A stable sort by stamp leaves tasks of equal stamp in ascending id, which is the order of
    // adding.
    std::ranges::stable_sort(expected, {}, [&](int id) { return chain.dueStamps[static_cast<std::size_t>(id)]; });
    // Guards against a chain that dies out early and would prove little.
    EXPECT_GT(chain.ranIds.size(), 1000u);
    EXPECT_EQ(chain.ranIds, expected);
    EXPECT_EQ(chain.lateRuns, 0);
    // The task whose delay reaches past the end of time waits for good.
    EXPECT_TRUE(chain.timeLine.HasPendingTasks());
    chain.timeLine.Clear();
    EXPECT_FALSE(chain.timeLine.HasPendingTasks());
    EXPECT_EQ(chain.timeLine.GetNearestTaskTimeStamp(), NO_TIME_STAMP);
}

TEST(Grid, DirectionsTurnAndPointAsOnTheScreen) {
    for (GridDir dir : GridDir::ALL_8_DIRS) {
        EXPECT_EQ(dir.BackDir().Vector(), -dir.Vector());
        // Angles grow counterclockwise and wrap, so 315 + 45 gives 0.
        EXPECT_EQ(dir.Ccw45Dir().DegAngle(), std::fmod(dir.DegAngle() + 45, 360));
        EXPECT_EQ(GridDir::FromNearbyDirs(dir.Cw45Dir(), dir.Ccw45Dir()), dir);
        EXPECT_EQ(GridDir::FromTo(GridCell::ZERO, GridCell::ZERO + dir.Vector() * 3), dir);
    }
    EXPECT_EQ(GridDir::RIGHT.Ccw90Dir(), GridDir::UP);
    // Cells and nodes give the row first, and node (3, 3) is the upper left corner of cell (3, 3).
    // Cell (2, 3) therefore lies above it and to the right.
    EXPECT_EQ(GridDir::FromTo(GridNode{3, 3}, GridCell{2, 3}), GridDir::UP_RIGHT);
    EXPECT_EQ(GridDir::FromTo(GridCell{1, 1}, GridCell{1, 1}.GetEdge(GridDir::LEFT)), GridDir::LEFT);
    // A vector gives its horizontal part first and its vertical part second, counted downwards, so
    // (1, 5) points mostly down.
    EXPECT_EQ(GridVector(1, 5).MainDir(), GridDir::DOWN);
    // With equal lengths the vertical part wins.
    EXPECT_EQ(GridVector(2, -2).MaxProjectionVector(), GridVector(0, -2));
    EXPECT_EQ(ErrorOf([] { GridDir::FromTo(GridNode{3, 3}, GridCell{3, 4}); }), "cell and node must be adjacent!");
    // Opposite directions have two directions halfway between them, so there is no single answer.
    EXPECT_EQ(ErrorOf([] { GridDir::FromNearbyDirs(GridDir::RIGHT, GridDir::LEFT); }), "invalid directions!");
}

TEST(Grid, RectanglesListTheirPartsInAFixedOrder) {
    // The order is the whole top row, the whole bottom row, then the left and right cell of the
    // rows between.
    EXPECT_EQ(GridRect(0, 0, 3, 3).BoundCells(),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 2}}));
    // In a single row the upper and lower corners coincide, and each is listed once.
    EXPECT_EQ(GridRect(1, 1, 1, 2).CornerCells(), (Cells{{1, 1}, {1, 2}}));
    EXPECT_TRUE(GridRect(5, 5, 0, 4).CornerCells().empty());

    // Covers rows 1 and 2 and columns 2 to 4.
    const GridRect rect(1, 2, 2, 3);
    // Index 10 fits a walk that gives a row's three upper edges and then its four upright ones: 3
    // + 4 for row 1 and 3 more for row 2.
    EXPECT_EQ(rect.IndexOfEdge({2, 2, true}), 10);
    EXPECT_EQ(rect.Edges().size(), rect.InnerEdges().size() + rect.BoundEdges().size());
    EXPECT_EQ(rect.Edges().at(10), GridEdge(GridCell{2, 2}, GridCell{2, 1}));
    EXPECT_EQ(rect.GetOppositeCornerCell({1, 4}), (GridCell{2, 2}));
    EXPECT_EQ(rect.GetNearestInnerCell({-5, 10}), (GridCell{1, 4}));
    // The other rectangle starts in column 5, right where this one ends. They share a border but
    // no cell, so the intersection exists with a width of 0. One column further there is none.
    EXPECT_FALSE(rect.Intersects({1, 5, 2, 2}));
    EXPECT_EQ(rect.GetIntersection({1, 5, 2, 2}), GridRect(1, 5, 2, 0));
    EXPECT_EQ(rect.GetIntersection({1, 6, 2, 2}), std::nullopt);
    EXPECT_EQ(ViewsDotCoder::GetDotCodeInArea(rect.Cells(), {1, 2}), 8);
    EXPECT_EQ(ViewsDotCoder::GetDotCodeInArea(rect.Cells(), {3, 3}), 3);
}

using EngineError = RoundTest;

TEST_F(EngineError, OnlyTheFirstDumpsTheRound) {
    Start(TestLevel::Plain(5, 5));
    // The replay text must run past 240 characters, since the dump is expected to split it into
    // two lines there.
    for (int i = 0; i < 50; ++i)
        Do<AnyKeyAction>();
    std::vector<std::string> lines;
    M3Log::sink = [&](std::string_view line) { lines.emplace_back(line); };
    M3Exception::currentLevelInfo = "id7";
    M3Exception::currentLevelRound = &round;

    // Constructing the exception is what writes the dump. The second one throws from its own
    // constructor and logs nothing more.
    EXPECT_STREQ(M3Exception("api", "broken", "why").what(), "M3 Error! [api] broken");
    EXPECT_THAT([] { M3Exception("api", "again"); },
                testing::ThrowsMessage<std::runtime_error>("M3 Subsequent error!"));
    M3Log::sink = nullptr;
    M3Exception::currentLevelInfo.clear();
    const std::string replay = "!REPLAY: " + round.GetEncodedReplay();
    EXPECT_THAT(lines, ElementsAre("!LEVEL: id7", "!DETAILS: why", replay.substr(0, 240), replay.substr(240)));
}

} // namespace
} // namespace tallowby::match3
