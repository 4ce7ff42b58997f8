#include "game/level/Match3ScreenScene.h"
#include "journeys/LevelJourney.h"
#include "platform/scene/World.h"

namespace tallowby::test {
namespace {

using namespace game;

/// Every tile view that exists, wherever it is.
int TileViewCount(const Node& node) {
    int count = node.name == "TileView" ? 1 : 0;
    for (const auto& child : node.Children())
        count += TileViewCount(*child);
    return count;
}

int PooledTileViewCount() {
    return static_cast<int>(
        std::ranges::count(Match3ScreenCore::Scene().poolContainer->Children(), "TileView", &Node::name));
}

using ViewPools = LevelJourney;

// The pools are filled before the round begins, with room for the boosters that it makes: a move that makes one makes
// no view, and each view that no tile shows any more is back in its pool.
TEST_F(ViewPools, ABoosterMadeInPlayTakesAViewMadeBeforeTheRound) {
    ASSERT_TRUE(StartLevel(match3::TestLevel({"rrgrby", "gbrygb", "bygbyg", "ygbgry", "gbyrbg"})));
    const int madeCount = TileViewCount(World::Instance().Root());
    EXPECT_EQ(madeCount, PooledTileViewCount() + static_cast<int>(Api().BoardTiles().size()));

    SwipeCell({0, 2}, match3::GridDir::DOWN);
    ASSERT_TRUE(WaitForRest());
    // The model rests before the views have finished showing the tiles that went.
    RunSeconds(1);
    ASSERT_TRUE(std::ranges::any_of(Api().BoardTiles(), [](const match3::Tile* tile) {
        return tile->BelongsTo(match3::MechId::BOOST_TILE);
    })) << "four in a row make a booster";
    EXPECT_TRUE(TilesMatchModel());
    EXPECT_EQ(TileViewCount(World::Instance().Root()), madeCount);
    EXPECT_EQ(PooledTileViewCount() + static_cast<int>(Api().BoardTiles().size()), madeCount);
}

} // namespace
} // namespace tallowby::test
