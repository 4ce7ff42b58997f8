/*
 * Compares a fly path with points worked out by hand.
 */
#include <gtest/gtest.h>

#include "game/level/overlays/LevelTimePreVictoryOverlay.h"

namespace tallowby::test {
namespace {

using game::LevelTimePreVictoryOverlay;

TEST(Overlays, TheWinningIconLeavesSidewaysAndBendsIntoTheMiddleAtItsOwnDepth) {
    const std::vector<Vec3> path = LevelTimePreVictoryOverlay::GetFlyPath({0, 0, 5}, {10, -10, 0});
    // A quadratic curve bent towards (10, 0), in steps of 0.2: at 0.2, x is 3.2 + 0.4 = 3.6 and y
    // is -0.4. Depth changes at the last point alone.
    const std::vector<Vec3> expected{{0, 0, 5},        {3.6f, -0.4f, 5}, {6.4f, -1.6f, 5},
                                     {8.4f, -3.6f, 5}, {9.6f, -6.4f, 5}, {10, -10, 0}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i)
        EXPECT_LT(glm::distance(path[i], expected[i]), 1e-5f) << "point " << i;
}

} // namespace
} // namespace tallowby::test
