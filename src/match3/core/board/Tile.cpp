/*
 * Takes a pooled tile through one use, from loading to its return, and copies its basic fields to
 * and from a snapshot. Load does not reset locks, listeners or the owner, so it relies on a tile
 * that is new or has been through Clear. Move and ChangeColor each tell at most one listener,
 * after the new value is in place.
 */
#include "match3/core/board/Tile.h"

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/BaseMech.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/board/TilePool.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

void Tile::Load(int newId, BaseMech& mech, ITilePool& pool, BaseMechApi& api, int newColorId) {
    id = newId;
    parentMech = &mech;
    colorId = newColorId;
    isInPool = false;
    _parentPool = &pool;
    _api = &api;
}

void Tile::Move(GridPoint newPos) {
    pos = newPos;
    if (positionListener)
        positionListener->OnTilePositionChanged();
}

void Tile::ChangeColor(int newColorId) {
    colorId = newColorId;
    if (colorListener)
        colorListener->OnTileColorChanged();
}

// A tile that was never loaded also counts as in the pool, so it throws here before the null
// `_api` is used. The pool gets the tile last, once nothing more is done to it.
void Tile::Release() {
    if (isInPool)
        throw M3Exception("api", "tile already released!");
    Clear();
    Lists::RemoveUnique(_api->_existentTiles, this);
    isInPool = true;
    _parentPool->ReleaseTile(*this);
}

void Tile::Clear() {
    // Runs first, while a subclass can still read the id, owner and cell.
    PerformClear();
    id = 0;
    parentMech = nullptr;
    owner = nullptr;
    fixedCell = nullptr;
    currentGravityMoveProcess = nullptr;
    isOnBoard = false;
    colorId = 0;
    isColorType = hasColor = false;
    movingTempLockCount = colorLockCount = hitLockCount = 0;
    positionListener = nullptr;
    colorListener = nullptr;
}

GridCell Tile::NearestGridCell() const {
    return {M3Math::Round(pos.row), M3Math::Round(pos.col)};
}

std::string Tile::ToString() const {
    std::string color = isColorType ? "undefColor" : "noColor";
    if (isColorType && hasColor) {
        const auto* descriptor = BaseM3::Instance()->FindColorById(colorId);
        color = descriptor ? descriptor->name : std::to_string(colorId);
    }
    return fmt::format("(id{},{},{:.3f},{:.3f})", id, color, pos.row, pos.col);
}

void Tile::SaveState(TileState& state) const {
    state.id = id;
    state.parentMech = parentMech;
    state.parentPool = _parentPool;
    state.colorId = colorId;
    state.isOnBoard = isOnBoard;
    state.pos = pos;
    state.fixedCell = fixedCell;
}

// Writes the fields directly, so no listener hears of it. The parent mech and the pool are not
// taken from the state; they are set by Load.
void Tile::LoadState(const TileState& state) {
    id = state.id;
    colorId = state.colorId;
    isOnBoard = state.isOnBoard;
    pos = state.pos;
    fixedCell = state.fixedCell;
}

} // namespace tallowby::match3
