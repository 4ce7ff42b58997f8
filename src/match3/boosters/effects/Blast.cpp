/*
 * Carries out the hits of one firing under a shared hit source and a shared record of tiles
 * already hit. Load must come before any hit, as it sets the API, takes a new source and empties
 * the record. The caller keeps the list of locked cells and hands it back to open them.
 */
#include "match3/boosters/effects/Blast.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

void Blast::Reserve(const MechApi& api) {
    _gotHitTileIds.reserve(api.BoardCells().size());
}

void Blast::Load(MechApi& api) {
    _api = &api;
    _hitSource = api.hitMech->NewHitSource();
    _gotHitTileIds.clear();
}

void Blast::LockAndHitCell(BoardCell& cell, HitPadding padding, std::vector<BoardCell*>& lockedCells) {
    lockedCells.push_back(&cell);
    // Locked before the hit, so that no falling tile can move in when the hit empties the cell.
    _api->moving.AddFigMoveInTempLockAtCell(cell);
    _api->hitMech->HitCell(cell, _hitSource, HitStrength::Strong, 0, &_gotHitTileIds, padding);
}

void Blast::SweepCell(BoardCell& cell, HitPadding padding, std::vector<BoardCell*>& lockedCells) {
    // Read before the hit, which may remove the tile. 0 stands for no fixed tile, so a real id
    // must not be 0.
    const int tileId = cell.fixedTile ? cell.fixedTile->id : 0;
    LockAndHitCell(cell, padding, lockedCells);
    if (tileId != 0)
        Lists::AddOnce(_gotHitTileIds, tileId);
}

void Blast::HitArea(GridPoint pos, HitPadding padding) {
    _api->hitMech->HitCellArea(pos, _hitSource, HitStrength::Strong, 0, &_gotHitTileIds, padding);
}

void Blast::UnlockCells(std::vector<BoardCell*>& lockedCells) {
    _api->moving.RemoveFigMoveInTempLockAtCells(lockedCells);
    lockedCells.clear();
}

bool Blast::HitSeaCell(SeaCell* seaCell) {
    // The null test comes first, so the result of a failed lookup can be passed straight in.
    return seaCell && _api->seaBattleMech->ReactOnSeaCellHit(*seaCell, SeaBattleHitType::HitWave);
}

GridPoint RaisedAboveSea(GridPoint seaPoint) {
    // Rows grow downwards, so a negative row offset moves the point up.
    return seaPoint + GridVectorF(-0.25f, 0);
}

} // namespace tallowby::match3
