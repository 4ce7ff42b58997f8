/*
 * Builds the grid of linked cells from the level data, then keeps the list of tiles on it and
 * which tile rests in which cell. Starting tiles come in through LoadTileInCell and later ones
 * through AddTile; both pass PutOnBoard, which keeps isOnBoard in step with the list. Saved states
 * refer to cells by index, so they fit only a board loaded with the same area.
 */
#include "match3/core/board/BoardMech.h"

#include <cstddef>
#include <utility>

#include <fmt/format.h>

#include "match3/core/BaseLevelRoundState.h"
#include "match3/core/BaseMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/BoardLevelMech.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"

namespace tallowby::match3 {

namespace {

// Points at tile states without owning them; the second list has one entry per cell, in the order
// of cells.
struct BoardMechState : BaseMechState {
    std::vector<const TileState*> tiles;
    std::vector<const TileState*> fixedTilesByCell;
};

} // namespace

void BoardMech::Load(const BaseLevel& level) {
    const auto& data = level.GetMech<BoardLevelMech>();
    area = data.area;
    // Sized once before any address is taken, because growing the storage later would leave cells
    // and the side links dangling.
    _cellStorage.resize(area.CellCount());
    for (BoardCell& cell : _cellStorage) {
        cell.pos = area.GetCellByIndex(static_cast<int>(cells.size()));
        cells.push_back(&cell);
    }
    // Needs a second pass: FindCell indexes cells, which must be complete before a right or lower
    // neighbour can be looked up.
    for (BoardCell* cell : cells) {
        cell->leftCell = FindCell(cell->pos.LeftCell());
        cell->rightCell = FindCell(cell->pos.RightCell());
        cell->upCell = FindCell(cell->pos.UpCell());
        cell->downCell = FindCell(cell->pos.DownCell());
    }
    // A position listed twice is added once, since the exchange returns true the second time. One
    // outside the area raises in GetCell.
    for (GridCell pos : data.enabledCells)
        if (BoardCell& cell = GetCell(pos); !std::exchange(cell.isEnabled, true))
            enabledCells.push_back(&cell);
}

void BoardMech::Dispose() {
    for (Tile* tile : tiles)
        tile->Release();
    for (BoardCell* cell : cells)
        cell->fixedTile = nullptr;
    tiles.clear();
    cells.clear();
    enabledCells.clear();
    area = GridRect::ZERO;
}

BoardCell& BoardMech::GetCell(GridCell pos) const {
    BoardCell* cell = FindCell(pos);
    if (!cell)
        Raise(fmt::format("cell {} is outside the board!", pos.ToString()));
    return *cell;
}

void BoardMech::LoadTileInCell(Tile& tile, GridCell pos) {
    BoardCell& cell = GetCell(pos);
    // A tile already on the board skips this check, so that PutOnBoard raises with the true reason
    // instead of blaming the cell.
    if (!tile.isOnBoard && (cell.fixedTile || !cell.isEnabled))
        Raise(fmt::format("cell {} can't take a tile: it is {}!", pos.ToString(),
                          cell.fixedTile ? "occupied" : "disabled"));
    PutOnBoard(tile);
    tile.fixedCell = &cell;
    cell.fixedTile = &tile;
    tile.Move(pos);
}

void BoardMech::AddTile(Tile& tile) {
    PutOnBoard(tile);
    if (listener)
        listener->OnBoardTileAdded(tile);
}

void BoardMech::PutOnBoard(Tile& tile) {
    if (tile.isOnBoard)
        Raise("tile is already on board!");
    tiles.push_back(&tile);
    tile.isOnBoard = true;
}

void BoardMech::RemoveTile(Tile& tile, bool isSilent) {
    if (!tile.isOnBoard)
        Raise("tile is not on board!");
    Lists::RemoveUnique(tiles, &tile);
    tile.isOnBoard = false;
    // Told last, so the listener finds the tile already off the list.
    if (listener)
        listener->OnBoardTileRemoved(tile, isSilent);
}

std::unique_ptr<BaseMechState> BoardMech::CreateState() const {
    return std::make_unique<BoardMechState>();
}

void BoardMech::SaveState(BaseMechState& state) const {
    auto& saved = dynamic_cast<BoardMechState&>(state);
    StateTool::SaveTileCollection(tiles, saved.tiles);
    saved.fixedTilesByCell.clear();
    for (const BoardCell* cell : cells)
        saved.fixedTilesByCell.push_back(StateTool::SaveTile(cell->fixedTile));
}

void BoardMech::LoadState(const BaseMechState& state) {
    const auto& saved = dynamic_cast<const BoardMechState&>(state);
    StateTool::LoadTileCollection(tiles, saved.tiles);
    // The at call throws if the state was saved with fewer cells than the board has now.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->fixedTile = StateTool::LoadTile(saved.fixedTilesByCell.at(i));
}

} // namespace tallowby::match3
