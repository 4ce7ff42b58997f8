#pragma once

#include <memory>
#include <vector>

#include "match3/core/BaseMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"

namespace tallowby::match3 {

class BaseLevel;
class Tile;

class IBoardMechListener {
public:
    virtual ~IBoardMechListener() = default;
    /// Not for the tiles that the level starts with.
    virtual void OnBoardTileAdded(Tile&) {}
    /// A silent removal is shown without a destruction effect.
    virtual void OnBoardTileRemoved(Tile&, bool /*isSilent*/) {}
};

/// The board: a rectangle of linked cells whose top-left one is (0, 0), and the tiles on it.
class BoardMech : public BaseMech {
public:
    static constexpr int ID = 1;

    void Load(const BaseLevel& level) override;
    void Dispose() override;
    std::unique_ptr<BaseMechState> CreateState() const override;
    void SaveState(BaseMechState& state) const override;
    void LoadState(const BaseMechState& state) override;

    /// Null outside the area.
    BoardCell* FindCell(GridCell pos) const { return area.HasCell(pos) ? cells[area.IndexOfCell(pos)] : nullptr; }
    /// Raises outside the area.
    BoardCell& GetCell(GridCell pos) const;

    /// Places one of the level's starting tiles; raises unless the cell is an enabled, empty one.
    void LoadTileInCell(Tile& tile, GridCell pos);
    /// These two leave the tile's cell alone.
    void AddTile(Tile& tile);
    void RemoveTile(Tile& tile, bool isSilent);

    GridRect area;
    /// Every cell of the area, row by row.
    std::vector<BoardCell*> cells;
    /// In the level's order.
    std::vector<BoardCell*> enabledCells;
    /// In order of arrival.
    std::vector<Tile*> tiles;
    IBoardMechListener* listener = nullptr;

private:
    void PutOnBoard(Tile& tile);

    std::vector<BoardCell> _cellStorage;
};

} // namespace tallowby::match3
