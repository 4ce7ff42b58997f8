/*
 * Hits the whole board in rings around the merge cell. HitRing takes the cells and nodes whose
 * distance falls in the current ring, then schedules itself with the next radius until every board
 * cell has been locked. The list of locked cells thus serves both as what to open later and as the
 * count that ends the wave.
 */
#include "match3/boosters/combos/DoubleColorBombEffect.h"

#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"

namespace tallowby::match3 {

void DoubleColorBombEffect::Reserve(const MechApi& api) {
    _blast.Reserve(api);
    _lockedCells.reserve(api.BoardCells().size());
}

void DoubleColorBombEffect::PerformOnMergeDone() {
    LockMergeCells();
    KillMergeTiles();
    _blast.Load(*_api);
    blowStarted = true;
    blowStartTime = _api->LevelRoundPassedTime();
    if (auto* listener = Listener())
        listener->OnDoubleColorBombEffectBlowStart(*this);
    HitRing(1);
}

void DoubleColorBombEffect::HitRing(int radius) {
    constexpr HitPadding PADDING{0.4f, 0.4f};
    const auto isInRing = [&](GridPoint point) {
        const GridVectorF offset = point - mergeToCell->pos.CenterPoint();
        const float squaredDist = offset.deltaRow * offset.deltaRow + offset.deltaCol * offset.deltaCol;
        // Without the reach > 0 test the centre, at distance 0, would count as within radius 0, so
        // ring 1 would leave it out and the wave would never reach its full count.
        const auto isWithin = [&](int reach) { return reach > 0 && squaredDist <= static_cast<float>(reach * reach); };
        // An offset of (1, 1) has squared distance 2, above 1 and within 4, so it belongs to ring
        // 2.
        return isWithin(radius) && !isWithin(radius - 1);
    };

    for (BoardCell* cell : _api->BoardCells()) {
        if (!isInRing(cell->pos.CenterPoint()))
            continue;
        _blast.LockAndHitCell(*cell, PADDING, _lockedCells);
        if (cell->isSea)
            _api->seaBattleMech->HitZoneWholeCellByWave(*cell, true, true);
    }
    for (GridNode node : _api->boardNodes)
        if (isInRing(node))
            _blast.HitArea(node - GridVectorF(0.5f, 0.5f), PADDING);

    // Rings do not overlap, so a cell enters the list once and equal sizes mean that the whole
    // board has been hit.
    if (_lockedCells.size() < _api->BoardCells().size())
        return _api->ScheduleAction(WAVE_TIME_PER_CELL, [this, radius] { HitRing(radius + 1); });
    UnlockMergeCells();
    // The cells open in board order, not ring by ring.
    _lockedCells = _api->BoardCells();
    // Also empties the list, which the next firing relies on, as loading does not clear it.
    _blast.UnlockCells(_lockedCells);
    Finish();
}

} // namespace tallowby::match3
