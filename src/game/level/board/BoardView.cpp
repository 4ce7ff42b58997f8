/*
 * Connects the model's board to the tile views and converts between grid cells and board space.
 * Loading creates the views and then subscribes to the board; clearing unsubscribes and then
 * releases them.
 */
#include "game/level/board/BoardView.h"

#include <cmath>

#include "game/level/Match3ScreenCore.h"

namespace tallowby::game {

void BoardView::Load(match3::BoardMech& boardMech, std::vector<ITileDestroyingMechView*> destroyingViews) {
    _boardMech = &boardMech;
    _tilesView.Load(boardMech.tiles, std::move(destroyingViews));
    boardMech.listener = this;
}

void BoardView::Clear() {
    // Detaching first keeps the model from calling back while the views go; the exchange makes a
    // repeated call harmless.
    if (match3::BoardMech* boardMech = std::exchange(_boardMech, nullptr))
        boardMech->listener = nullptr;
    _tilesView.Clear();
}

void BoardView::TransferToLayer(Node& objectToTransfer, const Ref<Node>& layer) {
    objectToTransfer.SetParentKeepingWorld(layer);
    objectToTransfer.SetLocalPosition({Vec2(objectToTransfer.LocalPosition()), 0});
}

void BoardView::TransferToTileLayer(Node& objectToTransfer) {
    TransferToLayer(objectToTransfer, Match3ScreenCore::Layers().fig1);
}

match3::GridCell BoardView::GetNearestCellPos(Vec3 position) {
    // Expects a corner: (2.3, -1.2) gives 2.05 and -1.07, so row 1, column 2. A cell's centre lies
    // halfway and may round either way.
    return {-static_cast<int>(std::lrint(position.y / CELL_SIZE)),
            static_cast<int>(std::lrint(position.x / CELL_SIZE))};
}

Vec3 BoardView::GetVectorFromDir(match3::GridDir dir) {
    // Rows grow downwards and y upwards, so a row delta of -1 becomes a y of +1.
    return dir.IsMain() ? Vec3(dir.Vector().deltaCol, -dir.Vector().deltaRow, 0) : Vec3(0);
}

Rect BoardView::GetLocalRect(match3::GridRect gridRect) {
    return {GetLocalPosition(gridRect.BottomLeftNode()), GetLocalPosition(gridRect.TopRightNode())};
}

} // namespace tallowby::game
