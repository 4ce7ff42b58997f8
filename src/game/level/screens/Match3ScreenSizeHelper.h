#pragma once

#include "match3/core/grid/GridRect.h"
#include "platform/core/Math.h"

namespace tallowby::platform {
class Camera;
class Node;
class SpriteRenderer;
} // namespace tallowby::platform

namespace tallowby::game {

/// How the board is fitted into the interface's board area.
struct BoardFit {
    /// The area is made to hold at least this many rows, however few the board has.
    int minRowCountOnScreen = 12;
    /// In canvas units: how far the board area's parent has been moved down.
    float extraTopOfs = 0;
    bool alignBoardToTop = false;
    /// Below 1, the board is shown larger.
    float pvpCoef = 1;
};

/// Sizes and places the level scene's cameras.
struct Match3ScreenSizeHelper {
    struct CameraView {
        float orthographicSize;
        Vec2 position;
    };

    /// 1 on a landscape screen and on one at least 2.37 times as tall as wide; `smallest` at 16:9 and below; in
    /// between along a straight line.
    static float GetPortraitScale(Vec2 screenSize, float smallest);

    /// The view that shows the board in `boardArea`, a stretched rectangle of a canvas `canvasHeight` units high.
    static CameraView GetBoardCameraView(match3::GridRect board, const Node& boardArea, float canvasHeight,
                                         const BoardFit& fit);
    /// Gives both board cameras that view of the round's board.
    static void FitBoardCameras(const Node& boardArea, const BoardFit& fit = {});

    /// The picture fills the screen's width, and what is too much of its height is cut off below.
    static void ResizeBgCamera(Camera& bgCamera, SpriteRenderer& screenBg);
    /// The picture is tiled over the screen.
    static void ResizeBgCameraForTime(Camera& bgCamera, SpriteRenderer& screenBg);
    /// The camera shows the height of `movieViewport` in the screen's rectangle of `movieArea`: a band across the top
    /// of a tall screen, and a box of the viewport's own shape on a wide one, where a band would show the viewport as
    /// a sliver of a picture several times as wide as the movie's art.
    static void SetMovieCameraSize(Camera& movieCamera, const Node& movieArea, const Node& movieViewport);
};

} // namespace tallowby::game
