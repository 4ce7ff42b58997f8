/*
 * Works out how large a view each camera of the level scene gets and where it stands. The board's
 * fit is split in two: `GetBoardCameraView` only calculates, from a board, an area and a canvas
 * height, and `FitBoardCameras` feeds it the current round and applies the result. The backdrop
 * and movie cameras are set directly. An orthographic size is half the height of a view, hence the
 * many halvings.
 */
#include "game/level/screens/Match3ScreenSizeHelper.h"

#include "game/app/AppContent.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "match3/M3.h"
#include "match3/rules/MechApi.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

constexpr float BG_IMAGE_WIDTH = 1080;
constexpr float BG_IMAGE_HEIGHT = 2560;
constexpr float BG_PIXELS_PER_UNIT = 100;

Vec2 CanvasSize() {
    return AppContent::Instance().uiCanvas->GetNode().Size();
}

void MoveKeepingDepth(Node& node, Vec2 localPosition) {
    node.SetLocalPosition({localPosition, node.LocalPosition().z});
}

} // namespace

float Match3ScreenSizeHelper::GetPortraitScale(Vec2 screenSize, float smallest) {
    constexpr float SHORT_RATIO = 1.77f;
    constexpr float TALL_RATIO = 2.37f;
    if (screenSize.x >= screenSize.y)
        return 1;
    const float ratio = screenSize.y / screenSize.x;
    if (ratio > TALL_RATIO)
        return 1;
    if (ratio < SHORT_RATIO)
        return smallest;
    // Halfway, at a ratio of 2.07, a `smallest` of 0.97 gives 0.97 + 0.30 * 0.03 / 0.60 = 0.985.
    return smallest + (ratio - SHORT_RATIO) * (1 - smallest) / (TALL_RATIO - SHORT_RATIO);
}

auto Match3ScreenSizeHelper::GetBoardCameraView(match3::GridRect board, const Node& boardArea, float canvasHeight,
                                                const BoardFit& fit) -> CameraView {
    const float cellSize = fit.pvpCoef * BoardView::CELL_SIZE;
    // With the default minimum of 12, a board of 9 rows is measured as 12, so small boards do not
    // get huge cells. The width below is that of the widest board, whatever this one has.
    const int rowsToFit = std::max(std::min(board.rowCount, match3::M3::BOARD_MAX_ROW_COUNT), fit.minRowCountOnScreen);
    const Vec2 needed = cellSize * Vec2(match3::M3::BOARD_MAX_COL_COUNT, rowsToFit) / boardArea.Size();
    // World units per canvas unit, once for the width and once for the height. The larger one
    // wins, so that the board fits both ways.
    const float unitsPerCanvasUnit = std::max(needed.x, needed.y);

    // An `extraTopOfs` of 40 lowers the centre by 20. For a board aligned to the top, the centre
    // then rises by half the unused height: in an area 900 high, a board that takes up 600 moves
    // up by 150.
    Vec2 areaCenter = (boardArea.OffsetMin() + boardArea.OffsetMax() - Vec2(0, fit.extraTopOfs)) / 2.0f;
    if (fit.alignBoardToTop)
        areaCenter.y += (boardArea.Size().y - cellSize * static_cast<float>(board.rowCount) / unitsPerCanvasUnit) / 2;
    const Vec2 boardCenter = BoardView::GetLocalPosition(board.CenterPoint());
    // The camera moves against the area's offset: for an area above the middle of the canvas, it
    // stands below the board's centre, and the board appears higher.
    return {unitsPerCanvasUnit * canvasHeight / 2, boardCenter - areaCenter * unitsPerCanvasUnit};
}

void Match3ScreenSizeHelper::FitBoardCameras(const Node& boardArea, const BoardFit& fit) {
    // The round must be loaded by now, since the board's area comes from its API.
    const match3::GridRect board = Match3ScreenCore::Instance().LevelRound().Api().BoardArea();
    const CameraView view = GetBoardCameraView(board, boardArea, CanvasSize().y, fit);
    const Match3ScreenScene& scene = Match3ScreenCore::Scene();
    for (const Ref<Camera>& camera : {scene.boardCamera, scene.frontBoardCamera}) {
        camera->orthographicSize = view.orthographicSize;
        MoveKeepingDepth(camera->GetNode(), view.position);
    }
}

void Match3ScreenSizeHelper::ResizeBgCamera(Camera& bgCamera, SpriteRenderer& screenBg) {
    // Counted in pixels of the picture. A screen of 1080 by 1920 shows 1920 of the 2560, which
    // gives an orthographic size of 9.6 and a picture lowered by 3.2 units. From 2560 on the
    // height is capped, so that no empty strip appears on taller screens.
    const float shownHeight = std::min(BG_IMAGE_WIDTH * Screen::Size().y / Screen::Size().x, BG_IMAGE_HEIGHT);
    bgCamera.orthographicSize = shownHeight / 2 / BG_PIXELS_PER_UNIT;
    MoveKeepingDepth(screenBg.GetNode(), {0, -(BG_IMAGE_HEIGHT - shownHeight) / 2 / BG_PIXELS_PER_UNIT});
    // Takes back the mode and size that `ResizeBgCameraForTime` gives a renderer.
    screenBg.mode = SpriteRenderer::Mode::Simple;
    screenBg.size.reset();
}

void Match3ScreenSizeHelper::ResizeBgCameraForTime(Camera& bgCamera, SpriteRenderer& screenBg) {
    // One canvas unit counts as one pixel of the picture: a canvas of 1080 by 1920 gets a size of
    // 9.6 and a tiled surface of 10.8 by 19.2 units.
    bgCamera.orthographicSize = CanvasSize().y / 2 / BG_PIXELS_PER_UNIT;
    MoveKeepingDepth(screenBg.GetNode(), Vec2(0));
    screenBg.mode = SpriteRenderer::Mode::Tiled;
    screenBg.size = CanvasSize() / BG_PIXELS_PER_UNIT;
}

void Match3ScreenSizeHelper::SetMovieCameraSize(Camera& movieCamera, const Node& movieArea, const Node& movieViewport) {
    const Camera& ui = *Canvas::CameraOf(movieArea);
    const auto corners = movieArea.WorldCorners();
    const auto fraction = [&](Vec3 corner) { return glm::clamp(Vec2(ui.WorldToViewportPoint(corner)), 0.0f, 1.0f); };
    // Two opposite corners span the rectangle. They are clamped to 0..1, so an area that reaches
    // past the screen's edge is cut off there.
    movieCamera.viewport = {fraction(corners[0]), fraction(corners[2])};
    movieCamera.orthographicSize = movieViewport.Size().y / 2;
    Vec3 position = movieCamera.GetNode().Position();
    position.y = movieViewport.Position().y;
    movieCamera.GetNode().SetPosition(position);
}

} // namespace tallowby::game
