#include "game/level/Match3ScreenCore.h"
#include "journeys/LevelJourney.h"
#include "match3/elements/wall/WallMech.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "platform/render/SpriteRenderer.h"
#include "sim/Simulation.h"
#include "sim/StateHash.h"

namespace tallowby::test {
namespace {

using namespace game;
using match3::GridCell;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

size_t CountShown(const Ref<Node>& layer, std::string_view namePrefix) {
    return std::ranges::count_if(layer->Children(), [&](const auto& child) {
        return child->IsActiveInHierarchy() && child->name.starts_with(namePrefix);
    });
}

class WallViews : public LevelJourney {
protected:
    /// A wall of two by two and one of a single cell.
    static match3::TestLevel Walls() {
        match3::TestLevel level{"???????", "??AA???", "??AA???", "????B??", "???????", "???????"};
        level.Block("wall", {{"walls", {{{"p", level.Indexes("A")}}, {{"p", level.Indexes("B")}}}}})
            .Goal(match3::MechId::WALL, 5)
            .Generators(0);
        return level;
    }
    AssertionResult StartWalls() { return StartLevel(Walls()); }

    static void Hit(GridCell cell) { EXPECT_TRUE(Api().inputMech->TryTriggerAction(match3::DbgHitAction(cell))); }

    /// A block of the cell's level on each cell that stands.
    static AssertionResult BlocksMatchModel() {
        const auto& layers = Match3ScreenCore::Layers();
        std::vector<std::string> expected, shown;
        for (const match3::Wall* wall : Round().FindMech<match3::WallMech>()->Walls())
            for (const match3::BoardCell* cell : wall->cells)
                expected.push_back("wall-block-" + std::to_string(cell->wallLevel));
        for (const auto& child : layers.front->Children())
            if (child->IsActiveInHierarchy() && child->name == "Wall_Element")
                shown.push_back(child->Child(0)->Get<SpriteRenderer>()->sprite->name);
        std::ranges::sort(expected);
        std::ranges::sort(shown);
        if (shown != expected)
            return AssertionFailure() << shown.size() << " blocks are shown, of " << expected.size()
                                      << (shown.empty() ? "" : ", the first " + shown.front());
        return AssertionSuccess();
    }

    /// The blocks, and the joints and the footing around the cells of each wall.
    static AssertionResult WallsMatchModel(size_t joints, size_t footing) {
        if (const AssertionResult blocks = BlocksMatchModel(); !blocks)
            return blocks;
        const auto& layers = Match3ScreenCore::Layers();
        if (const size_t count = CountShown(layers.front, "Wall_border_"); count != joints)
            return AssertionFailure() << count << " joints are shown, of " << joints;
        if (const size_t count = CountShown(layers.highFig, "Wall_Bottom_Element"); count != footing)
            return AssertionFailure() << count << " footing pieces are shown, of " << footing;
        return AssertionSuccess();
    }
};

TEST_F(WallViews, ShowEveryLevelOfABlockAndTheCollapse) {
    ASSERT_TRUE(StartWalls());
    // The square has one joint at its centre and one across each inner side; a wall of n corners has n pieces.
    EXPECT_TRUE(WallsMatchModel(5, 9 + 4));
    Screenshot("wall-start");

    for (int level = 4; level >= 1; --level) {
        Hit({1, 2});
        ASSERT_TRUE(WaitForRest());
        RunSeconds(1);
        EXPECT_TRUE(WallsMatchModel(5, 13)) << "at level " << level;
        Screenshot("wall-level-" + std::to_string(level));
    }
    Hit({3, 4});
    Hit({1, 2});
    RunSeconds(0.15);
    Screenshot("wall-collapse");
    ASSERT_TRUE(WaitForRest());
    RunSeconds(0.5);
    EXPECT_TRUE(WallsMatchModel(0, 4)) << "the square has fallen, and the other wall stands";
}

// A retried round makes its walls anew, perhaps where the last round's were; they must not take the old views.
TEST_F(WallViews, ARetriedRoundShowsItsOwnWalls) {
    ASSERT_TRUE(StartWalls());
    Hit({1, 2});
    ASSERT_TRUE(WaitForRest());
    PressKey(Key::Back);
    ASSERT_TRUE(Press("QuitLevelWindow/QuitButton"));
    ASSERT_TRUE(Press("LoseLevelWindow/RetryButton"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_TRUE(WallsMatchModel(5, 13));
    for (int hit = 0; hit < 2; ++hit) {
        Hit({1, 2});
        ASSERT_TRUE(WaitForRest());
        RunSeconds(1);
        EXPECT_TRUE(WallsMatchModel(5, 13)) << "after hit " << hit;
    }
}

// The joints' bricks are drawn from the round's generator, by the model, so a round replays alike without a screen.
TEST_F(WallViews, ARoundPlayedWithThemReplaysAlikeWithoutThem) {
    ASSERT_TRUE(StartWalls());
    ASSERT_TRUE(PlayWithBot(6));
    ASSERT_TRUE(WaitForRest());
    const std::string replay = Round().GetEncodedReplay();
    sim::Simulation headless(Walls().Text());
    const sim::Outcome outcome = headless.Replay(replay);
    EXPECT_EQ(outcome.moves, 6);
    EXPECT_EQ(outcome.stateHash, sim::StateHash(Api()));
}

TEST_F(WallViews, FollowTheBreakwaterMoveByMove) {
    ASSERT_TRUE(StartLevel(31));
    for (int move = 0; move < 10 && !Outcome(); ++move) {
        ASSERT_TRUE(MakeBotMove());
        ASSERT_TRUE(WaitForRest());
        RunSeconds(1);
        EXPECT_TRUE(TilesMatchModel()) << "after move " << move;
        EXPECT_TRUE(BlocksMatchModel()) << "after move " << move;
    }
    Screenshot("wall-played");
}

} // namespace
} // namespace tallowby::test
