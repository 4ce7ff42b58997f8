#pragma once

#include "game/level/board/TilesView.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/BoardMech.h"

namespace tallowby::game {

/// Keeps the tile views in step with the model's board, and maps the grid to board space: the local space of every
/// board layer, with its origin at the board's top-left corner and rows running towards negative y.
class BoardView final : public Singleton<BoardView>, private match3::IBoardMechListener {
public:
    static constexpr float CELL_SIZE = 1.12f;
    static constexpr float CELL_HALF_SIZE = CELL_SIZE / 2;

    void Load(match3::BoardMech& boardMech, std::vector<ITileDestroyingMechView*> destroyingViews);
    void Clear();
    match3::GridRect BoardArea() const { return _boardMech->area; }

    /// Re-parents a node where it stands, at the depth of its new layer.
    static void TransferToLayer(Node& objectToTransfer, const Ref<Node>& layer);
    static void TransferToTileLayer(Node& objectToTransfer);

    // Deltas are in cells. Without any, a cell gives its top-left corner and an edge its middle.
    static Vec3 GetLocalPosition(float deltaRow, float deltaCol, float z = 0) {
        return {deltaCol * CELL_SIZE, -deltaRow * CELL_SIZE, z};
    }
    static Vec3 GetLocalPosition(match3::GridPoint point, float deltaRow = 0, float deltaCol = 0, float z = 0) {
        return GetLocalPosition(point.row + deltaRow, point.col + deltaCol, z);
    }
    static Vec3 GetLocalPosition(match3::GridCell pos, float deltaRow = 0, float deltaCol = 0, float z = 0) {
        return GetLocalPosition(pos.TopLeftNode(), deltaRow, deltaCol, z);
    }
    static Vec3 GetLocalPosition(const match3::BoardCell& cell, float deltaRow = 0, float deltaCol = 0, float z = 0) {
        return GetLocalPosition(cell.pos, deltaRow, deltaCol, z);
    }
    static Vec3 GetLocalPosition(match3::GridEdge edge, float deltaRow = 0, float deltaCol = 0, float z = 0) {
        return GetLocalPosition(edge.CenterPoint(), deltaRow, deltaCol, z);
    }
    static Vec3 GetCellCenter(match3::GridCell pos) { return GetLocalPosition(pos.CenterPoint()); }
    /// Board space is world space once the board has slid into place.
    static Vec3 GetWorldPosition(match3::GridCell pos, float deltaRow = 0, float deltaCol = 0, float z = 0) {
        return GetLocalPosition(pos, deltaRow, deltaCol, z);
    }

    /// The cell whose top-left corner is nearest.
    static match3::GridCell GetNearestCellPos(Vec3 position);
    /// Zero for any direction but the main four.
    static Vec3 GetVectorFromDir(match3::GridDir dir);
    /// What those cells cover.
    static Rect GetLocalRect(match3::GridRect gridRect);

private:
    void OnBoardTileAdded(match3::Tile& tile) override { _tilesView.AddTileView(tile); }
    void OnBoardTileRemoved(match3::Tile& tile, bool isSilent) override { _tilesView.RemoveTileView(tile, isSilent); }

    match3::BoardMech* _boardMech = nullptr;
    TilesView _tilesView;
};

} // namespace tallowby::game
