/*
 * Checks numbers that place things on the level screen: cell centres, the camera's view of the
 * board, the scales of the opponent's level and the bounce of a pulsating axis. Inputs and
 * expected results stand side by side in tables, except for the bounce, which is stepped through
 * time while its extremes are recorded.
 */
#include "game/level/board/BoardView.h"
#include "game/level/panels/Match3PvpScreenUi.h"
#include "game/level/screens/Match3PvpScreen.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace game;
using BoardGeometry = LoopTest;

TEST_F(BoardGeometry, RowsRunDownward) {
    // The cell is given as row, then column: with cells of 1.12, column 3 is centred at 3.5 × 1.12
    // = 3.92 and row 2 at -2.5 × 1.12 = -2.8.
    const Vec3 center = BoardView::GetCellCenter({2, 3});
    EXPECT_FLOAT_EQ(center.x, 3.92f);
    EXPECT_FLOAT_EQ(center.y, -2.8f);
    EXPECT_EQ(BoardView::GetNearestCellPos({3.4f, -2.2f, 0}), (match3::GridCell{2, 3}));
    EXPECT_EQ(BoardView::GetVectorFromDir(match3::GridDir::DOWN), Vec3(0, -1, 0));
}

TEST_F(BoardGeometry, TheCameraFitsNineColumnsAndTwelveRowsIntoTheBoardArea) {
    // A canvas 2000 units high; the area is 1200 high, and its middle 100 below the canvas's.
    const Ref<Node> canvas = world.Root().CreateChild("Canvas");
    const Ref<Node> area = canvas->CreateChild("Area");
    area->SetAnchors({0, 0}, {1, 1});
    // The area runs from 300 to 2000 - 500 = 1500, so its middle is at 900, against the canvas's
    // 1000.
    area->SetOffsets({0, 300}, {0, -500});

    // On the wide canvas 1200 / 12 gives cells of 100; eight rows reach 400 above the area's
    // middle, which is 300 above the canvas's. At a width of 720 the nine columns decide: 720 / 9
    // = 80. With a minimum of 9, ten rows fill the height: 1200 / 10 = 120.
    const struct {
        float canvasWidth;
        int rowCount;
        BoardFit fit;
        /// In canvas units; the top edge is measured from the canvas's middle.
        float cellSize, topEdge;
    } cases[] = {
        {2000, 8, {}, 100, 300},
        {2000, 14, {}, 100, 600},
        {720, 8, {}, 80, 220},
        {2000, 10, {.minRowCountOnScreen = 9}, 120, 500},
        {720, 6, {.minRowCountOnScreen = 9, .extraTopOfs = 40, .alignBoardToTop = true}, 80, 480},
    };
    for (const auto& [canvasWidth, rowCount, fit, cellSize, topEdge] : cases) {
        canvas->SetSize({canvasWidth, 2000});
        const auto view = Match3ScreenSizeHelper::GetBoardCameraView({0, 0, rowCount, 7}, *area, 2000, fit);
        // The orthographic size is half the height of the view, so it corresponds to half of the
        // 2000 canvas units.
        const float canvasUnitsPerUnit = 1000 / view.orthographicSize;
        EXPECT_NEAR(BoardView::CELL_SIZE * canvasUnitsPerUnit, cellSize, 0.01);
        // The board's top edge is at y = 0, so the camera's depth below it is also the edge's
        // height above the middle of the screen.
        EXPECT_NEAR(-view.position.y * canvasUnitsPerUnit, topEdge, 0.01);
        EXPECT_FLOAT_EQ(view.position.x, 3.5f * BoardView::CELL_SIZE);
    }
}

TEST(OpponentLevelScale, TallerPortraitScreensDrawTheOpponentLevelCloserToFullSize) {
    // The portrait values lie on a line over height / width, from 0.97 and 0.9 at 1.77 up to 1 at
    // 2.37, and are flat outside it. For 1080x2340 the ratio is 2.1667, giving 0.97 + 0.03 ×
    // 0.3967 / 0.6 = 0.9898. Square and landscape screens keep full size.
    const struct {
        Vec2 screen;
        float boardCoef, barsScale;
    } cases[] = {
        {{1920, 1080}, 1, 1},
        {{1080, 1080}, 1, 1},
        {{1080, 1620}, 0.97f, 0.9f},
        {{1080, 1920}, 0.970389f, 0.901296f},
        {{1080, 2340}, 0.989833f, 0.966111f},
        {{1000, 2370}, 1, 1},
        {{1080, 2600}, 1, 1},
    };
    for (const auto& [screen, boardCoef, barsScale] : cases) {
        EXPECT_NEAR(Match3PvpScreen::GetBoardScaleCoef(screen), boardCoef, 1e-4f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(Match3PvpScreenUi::GetBarsScale(screen), barsScale, 1e-4f) << screen.x << "x" << screen.y;
    }
}

TEST(Pulsator, ALandingBouncesThroughRestUntilItDiesDown) {
    constexpr float STEP = 0.001f;
    const PulsatorSettings settings;
    PulsatorAxis axis;
    axis.AddImpulse(0.0009f, settings);
    EXPECT_FALSE(axis.IsMoving());

    axis.AddImpulse(1.5f, settings);
    // The opposite impulse mustn't simply cancel the first, or the axis would stay at rest and the
    // extremes below would be 0.
    axis.AddImpulse(-1.5f, settings);
    float time = 0;
    float highest = 0;
    float lowest = 0;
    // The time limit ends the loop even if the axis never settles, and the expected time then
    // fails the test.
    for (; axis.IsMoving() && time < 1; time += STEP) {
        axis.Update(STEP, settings);
        highest = std::max(highest, axis.Pos());
        lowest = std::min(lowest, axis.Pos());
    }
    EXPECT_NEAR(highest, 0.107, 0.001);
    EXPECT_NEAR(lowest, -0.017, 0.001);
    EXPECT_NEAR(time, 0.464, 0.003);
    EXPECT_EQ(axis.Pos(), 0);
}

} // namespace
} // namespace tallowby::test
