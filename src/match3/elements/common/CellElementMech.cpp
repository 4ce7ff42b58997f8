/*
 * Shared handling of hits and tile locks for elements that lie in cells. The permanent locks go on
 * and off in pairs, so every `Block` needs its own `Unblock`.
 */
#include "match3/elements/common/CellElementMech.h"

#include "match3/rules/MechApi.h"
#include "match3/rules/hit/JetUtil.h"

namespace tallowby::match3 {

void CellElementMech::Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi) {
    ElementMech::Init(ownDescriptor, mechApi);
    // Asked here and not in the constructor, where the derived part does not exist yet and the
    // cast could not find it.
    _feelsWeakHits = dynamic_cast<IWeakHitSenseMech*>(this) != nullptr;
}

bool CellElementMech::Absorb(Hit& hit) const {
    if (hit.strength == HitStrength::Weak && !_feelsWeakHits)
        return false;
    // A hit with `IsHypo()` is stopped too, but gives false, so `ObstacleMech::ReactOnCellHit`
    // does no damage for it.
    hit.Stop();
    return !hit.IsHypo();
}

void CellElementMech::Block(BoardCell& cell) {
    api->moving.AddFigMoveInPermLockAtCell(cell);
    api->moving.AddFigMoveOutPermLockAtCell(cell);
}

void CellElementMech::Unblock(BoardCell& cell) {
    api->moving.RemoveFigMoveInPermLockAtCell(cell);
    api->moving.RemoveFigMoveOutPermLockAtCell(cell);
}

void CellElementMech::HoldClosed(BoardCell& cell, int duration) {
    api->moving.AddTemporaryFigMoveInLockAtCell(cell, duration);
}

void CellElementMech::MarkCell(IJetHitCellMarker& marker, BoardCell& cell, int hitCount) {
    JetUtil::TryMarkHitCellsForVisibleCellHitReaction(marker, *api, cell, *this, hitCount);
}

void CellElementMech::MarkHidingPlaces(IJetHitCellMarker& marker) {
    JetUtil::MarkHitCellsForProbableTileSlotUnhides(marker, *api);
}

} // namespace tallowby::match3
