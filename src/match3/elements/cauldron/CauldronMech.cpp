/*
 * Marks cauldron cells at load, counts each absorbed hit on them towards one goal, and turns them
 * all off when that goal is complete. The shared _cauldronsTurnedOff flag then ends both the hit
 * reactions and the jet marking.
 */
#include "match3/elements/cauldron/CauldronMech.h"

#include "match3/core/board/BoardCell.h"
#include "match3/elements/common/CellClaims.h"

namespace tallowby::match3 {

void CauldronMech::Load(const BaseLevel& level) {
    CellClaims claims(*this);
    for (int index : GetBlock<BlockData>(level).positions) {
        BoardCell& cell = claims.Claim(index);
        cell.hasCauldron = true;
        Block(cell);
        _cauldronCells.push_back(&cell);
    }
}

void CauldronMech::ReactOnCellHit(BoardCell& targetCell, Hit& hit) {
    if (!WillHaveEffectOnCellStrongHit(targetCell) || !Absorb(hit))
        return;
    if (listener)
        listener->OnCauldronTriggered(targetCell);
    CountGoal(targetCell.pos.CenterPoint());
    // Read only after CountGoal, so that the hit that completes the goal also turns the cauldrons
    // off.
    _cauldronsTurnedOff = goal->IsComplete();
    if (_cauldronsTurnedOff && listener)
        listener->OnCauldronsTurnedOff();
}

bool CauldronMech::WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const {
    return targetCell.hasCauldron && !_cauldronsTurnedOff;
}

void CauldronMech::MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal& openGoal) {
    if (_cauldronsTurnedOff)
        return;
    // One cauldron can take every hit that is left: with 5 to go, each cell is marked with 5.
    for (BoardCell* cell : _cauldronCells)
        MarkCell(marker, *cell, openGoal.progress.LeftCount());
    MarkHidingPlaces(marker);
}

bool CauldronMech::AllowsSandSpawnAtCell(const BoardCell& cell) const {
    return !cell.hasCauldron;
}

} // namespace tallowby::match3
