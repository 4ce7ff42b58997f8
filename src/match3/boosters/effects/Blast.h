#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"

namespace tallowby::match3 {

struct BoardCell;
class MechApi;
struct SeaCell;

/// What the waves, blows and sweeps of one effect share: a hit source, and the tiles that have been hit already.
class Blast {
public:
    /// Room for a board's worth of hit tiles.
    void Reserve(const MechApi& api);
    /// Starts afresh with a new source.
    void Load(MechApi& api);

    /// Hits a cell, having closed it to falling tiles and added it to `lockedCells` for the caller to open later.
    void LockAndHitCell(BoardCell& cell, HitPadding padding, std::vector<BoardCell*>& lockedCells);
    /// The same for a travelling wave, which also spares for good a tile that an obstacle has shielded here.
    void SweepCell(BoardCell& cell, HitPadding padding, std::vector<BoardCell*>& lockedCells);
    /// Hits a tile that is between cells.
    void HitArea(GridPoint pos, HitPadding padding);
    /// Opens the cells in the order in which they were hit, and empties the list.
    void UnlockCells(std::vector<BoardCell*>& lockedCells);
    /// True when a ship lies there. A missing cell is ignored.
    bool HitSeaCell(SeaCell* seaCell);

private:
    MechApi* _api = nullptr;
    HitSource _hitSource;
    TileIdSet _gotHitTileIds;
};

/// Where views draw something that happens on a sea cell.
GridPoint RaisedAboveSea(GridPoint seaPoint);

} // namespace tallowby::match3
