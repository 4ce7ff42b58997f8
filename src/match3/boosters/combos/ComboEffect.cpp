/*
 * Runs the part that combos share: `Load` binds the effect to a swipe, `Start` lifts both boosters
 * off their cells, and a timer leads to `OnMergeDone`, which hands over to the concrete kind. That
 * kind calls `Finish` when its own work is over.
 */
#include "match3/boosters/combos/ComboEffect.h"

#include <array>
#include <utility>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/hit/HitMech.h"

namespace tallowby::match3 {

void ComboEffect::Load(ComboMech& mech, BoardCell& swipeFromCell, BoardCell& swipeToCell) {
    _mech = &mech;
    _api = mech.api;
    mergeFromCell = &swipeFromCell;
    mergeToCell = &swipeToCell;
    mergeLeadTile = static_cast<BoostTile*>(swipeFromCell.fixedTile);
    mergeSlaveTile = static_cast<BoostTile*>(swipeToCell.fixedTile);
    mergeStarted = false;
    // Comes last, so that overrides can already use the merge tiles and `PartnerOf`.
    PerformLoad();
}

void ComboEffect::Start() {
    mergeStarted = mergeInProgress = true;
    mergeStartTime = _api->LevelRoundPassedTime();
    for (BoostTile* tile : {mergeLeadTile, mergeSlaveTile}) {
        _api->hitMech->AddTileHitLock(*tile);
        // The lock is taken while the tile still knows its cell, hence before the unfixing.
        _api->moving.AddFigMoveInTempLockAtCell(*tile->fixedCell);
        _api->UnfixTileFromCell(*tile);
    }
    if (auto* listener = Listener())
        listener->OnComboEffectMergeBegin(*this);
    // The action holds its own copies instead of `this`: a short combo may have been returned to
    // the pool, and loaded with other cells, by the time it runs.
    _api->ScheduleAction(MERGE_FROM_CELL_UNLOCK_TIMEOUT,
                         [api = _api, cell = mergeFromCell] { api->moving.RemoveFigMoveInTempLockAtCell(*cell); });
    _api->ScheduleAction(MergeDuration(), [this] { OnMergeDone(); });
}

void ComboEffect::OnMergeDone() {
    if (auto* listener = Listener())
        listener->OnComboEffectMergeEnd(*this);
    mergeInProgress = false;
    mergeLeadTile->Move(mergeToCell->pos);

    // On a tiny board the effect is over before this call returns.
    MechFigMovingApi& moving = _api->moving;
    BoardCell& cell = *mergeToCell;
    PerformOnMergeDone();
    // Released only now, so that the concrete kind can take its own locks on the target first,
    // with no gap between the two.
    moving.RemoveFigMoveInTempLockAtCell(cell);
}

void ComboEffect::LockMergeCells() {
    _api->moving.AddFigMoveInOutTempLockAtCells(std::array{mergeFromCell, mergeToCell});
}

void ComboEffect::UnlockMergeCells() {
    _api->moving.RemoveFigMoveInOutTempLockAtCells(std::array{mergeFromCell, mergeToCell});
}

void ComboEffect::KillMergeTiles() {
    _api->KillTile(*std::exchange(mergeLeadTile, nullptr), true);
    _api->KillTile(*std::exchange(mergeSlaveTile, nullptr), true);
}

// Looks only at the lead tile, so for two boosters of one type it returns the slave. Both merge
// tiles must still be set.
BoostTile& ComboEffect::PartnerOf(BoostTileType type) const {
    return mergeLeadTile->type == type ? *mergeSlaveTile : *mergeLeadTile;
}

IComboMechListener* ComboEffect::Listener() const {
    return _mech->listener;
}

void ComboEffect::Finish() {
    _mech->OnEffectDone(*this);
}

} // namespace tallowby::match3
