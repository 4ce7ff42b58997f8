/*
 * Drives rounds on a clock that the tests move by hand and checks the order of scheduled tasks,
 * the errors for calls made at a wrong moment, clearing and reloading, and snapshots. The first
 * tests run the full M3 engine through RoundTest. The later ones run a tiny engine built here,
 * with one mech that may refuse to finish loading, a key timer that stands still and support for
 * saved states.
 */
#include "match3/core/BaseLevelRoundState.h"
#include "match3/core/board/BoardLevelMech.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/replay/BaseInputMech.h"
#include "match3/core/utils/M3Log.h"
#include "match3/rules/tiles/SimpleTileMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

using testing::EndsWith;
using Round = RoundTest;

// At stamp 10, 'a' runs and adds 'd' for stamp 20 and 'b' for stamp 10 itself, so 'b' still runs
// in that pass. At stamp 20, 'c' was added before 'd' and goes first.
TEST_F(Round, RunsTasksByStampAndThenInTheOrderOfScheduling) {
    Start(TestLevel::Plain(4, 4));
    std::string order;
    api.ScheduleAction(20, [&] { order += 'c'; });
    api.ScheduleAction(10, [&] {
        order += 'a';
        api.ScheduleAction(10, [&] { order += 'd'; });
        api.ScheduleAction(0, [&] { order += 'b'; });
    });
    api.ScheduleAction(21, [&] { order += 'e'; });
    Wait(20);
    EXPECT_EQ(order, "abcd");
    // The task for stamp 21 is still waiting, which is enough to make the system unstable.
    EXPECT_FALSE(api.IsSystemStable());
    round.UpdateTillNextKey();
    EXPECT_EQ(order, "abcde");
    EXPECT_TRUE(api.IsSystemStable());
}

// The error thrown inside the task leaves the update marked as in progress, so the next Wait fails
// with another message than the first.
TEST_F(Round, StopsForGoodWhenAnErrorLeavesAnUpdate) {
    Start(TestLevel::Plain(4, 4));
    EXPECT_THAT(ErrorOf([&] { round.Load(level); }), EndsWith("loading failed because round is not clear!"));
    api.ScheduleAction(1, [&] { round.Clear(); });
    EXPECT_THAT(ErrorOf([&] { Wait(5); }), EndsWith("can't clear while update in progress!"));
    EXPECT_THAT(ErrorOf([&] { Wait(5); }), EndsWith("can't update while update in progress!"));
}

TEST_F(Round, CanBeClearedInMidCascadeAndViewsMayLetGoAfterwards) {
    Start(TestLevel::Plain(5, 5));
    const Rows start = Board();
    Do<DbgSpawnBoostTileAction>(GridCell{2, 2}, BoostTileType::Bomb);
    Tap({2, 2});
    Wait(300);
    Tile* tile = api.BoardTiles().front();
    round.Clear();
    // The tile is still readable after Clear because it went back to its pool instead of being
    // destroyed. A second Release is an error.
    EXPECT_TRUE(tile->isInPool);
    EXPECT_THAT(ErrorOf([&] { tile->Release(); }), EndsWith("tile already released!"));
    EXPECT_FALSE(Do<AnyKeyAction>());
    EXPECT_FALSE(api.IsQuitActionAllowed());

    ASSERT_EQ(Load(), 0);
    // Loading the same level again restarts the tile ids at 1 and fills the board exactly as
    // before.
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(api.BoardTiles().front()->id, 1);
    EXPECT_EQ(ErrorOf([&] { round.CreateState(); }), "States are not supported by this engine!");
    EXPECT_THAT(ErrorOf([] { M3 second; }), EndsWith("instance already created!"));
}

/// With nothing but the core: it takes any action, and owns one tile.
struct BareMech : BaseInputMech {
    // A seed of 0 makes loading ask again and again. With another seed the mech is ready on the
    // first pass.
    int TryPostLoad(const BaseLevel& level) override {
        return level.randomSeed == 0 ? BaseLevelLoadingResultCode::NOT_READY : 0;
    }
    bool TryPerformExecuteAction(const BaseInputAction&) override { return true; }

    TilePool<Tile> pool{1};
};

/// Its key timer stays at 1000 ms, however often it runs out.
struct BareApi : BaseMechApi {
    BareApi() { _keyTimeStamp = 1000; }
};

class BareEngine : public BaseM3 {
public:
    // Descriptors is static because it runs before the base class has been constructed.
    BareEngine() : BaseM3({}, Descriptors()) {}

    std::string ProjectName() const override { return "bare"; }
    std::string ProjectNameCode() const override { return "BRE"; }
    int Version() const override { return 1; }
    int MinorVersion() const override { return 0; }
    // The M3 engine refuses CreateState, so the snapshot test depends on this answer.
    bool RoundStatesSupported() const override { return true; }
    std::unique_ptr<BaseMechApi> CreateMechApi() const override { return std::make_unique<BareApi>(); }
    std::unique_ptr<BaseReplay> CreateReplay() const override { return std::make_unique<BaseReplay>(); }
    // The tests below never turn a replay into text, and one that did would stop on these errors.
    const IInputActionFactory& GetInputActionFactory() const override { throw std::logic_error("no replay texts"); }
    const BaseReplayEncoder& GetReplayEncoder() const override { throw std::logic_error("no replay texts"); }
    const BaseReplayDecoder& GetReplayDecoder() const override { throw std::logic_error("no replay texts"); }

private:
    static std::vector<std::unique_ptr<MechDescriptor>> Descriptors() {
        std::vector<std::unique_ptr<MechDescriptor>> list;
        // The list is filled by push_back since a unique_ptr can't be copied out of an initializer
        // list.
        list.push_back(std::make_unique<PlainMechDescriptor<BareMech>>(2, "bare", MechDescriptor::Traits{}));
        return list;
    }
};

class CoreRound : public testing::Test {
protected:
    // The using declaration makes BaseApi callable from the tests.
    struct OpenRound : BaseLevelRound {
        using BaseLevelRound::BaseApi;
    };

    // Imports a board of a single cell, sets the seed and returns the result code of the round,
    // where 0 means loaded.
    int Load(int seed) {
        auto board = std::make_shared<BoardMechBlockData>(1);
        board->cells = {0};
        level.Import(BackupLevelImporter({{{"board", board}}}));
        level.LoadRandomSeed(seed);
        return round.Load(level);
    }

    // The engine comes first, so it exists before the round and outlives it.
    BareEngine engine;
    BaseLevel level;
    OpenRound round;
};

TEST_F(CoreRound, GivesUpOnAMechThatIsNeverReady) {
    int passes = 0;
    // The sink holds a reference to a local variable, so it has to be reset before the test ends.
    M3Log::sink = [&](std::string_view line) { passes += line == "Post Load Loop start..."; };
    EXPECT_EQ(Load(0), 2);
    M3Log::sink = nullptr;
    EXPECT_EQ(passes, 100);
}

TEST_F(CoreRound, RefusesAKeyTimerThatDoesNotMoveOn) {
    ASSERT_EQ(Load(1), 0);
    EXPECT_THAT(ErrorOf([&] { round.Update(2000); }), EndsWith("wrong key time!"));
}

TEST_F(CoreRound, ASnapshotBringsBackTimeChanceTilesAndTheLog) {
    ASSERT_EQ(Load(5), 0);
    BaseMechApi& api = round.BaseApi();
    BareMech& mech = *round.FindMech<BareMech>();
    api.LoadTileInCell(api.CreateTile(mech, mech.pool, 3), {0, 0});
    round.Update(10);
    // The snapshot is taken at 10 ms, with one tile of colour 3 on the board.
    const auto state = round.CreateState();
    round.SaveState(*state);

    // Drawn after saving, so the same number must come again once the state is back.
    const float draw = api.random.GetValue();
    api.BoardTiles().front()->ChangeColor(4);
    api.CreateTile(mech, mech.pool, 1);
    round.TryTriggerInputAction(AnyKeyAction());
    // The pending task makes LoadState refuse. The update to 60 ms runs it, and then loading is
    // allowed.
    api.ScheduleAction(5, [] {});
    EXPECT_THAT(ErrorOf([&] { round.LoadState(*state); }), EndsWith("operation is not allowed now!"));
    round.Update(50);
    round.LoadState(*state);

    EXPECT_EQ(round.PassedTime(), 10);
    EXPECT_EQ(api.random.GetValue(), draw);
    // The loose tile made after the snapshot is gone, and the id counter is back too, so the next
    // tile gets id 2 again.
    EXPECT_EQ(api.EnumerateExistentTiles(), api.BoardTiles());
    EXPECT_EQ(api.GetBoardCell({0, 0})->fixedTile->colorId, 3);
    EXPECT_EQ(api.CreateTile(mech, mech.pool, 1).id, 2);
    EXPECT_TRUE(mech.GetActionLogItems().empty());
}

} // namespace
} // namespace tallowby::match3
