/*
 * Spreads a square blow from one or more epicentres. Start hits the epicentres themselves, then
 * each ring takes two timed steps: first the tiles between cells, then the ring's own cells. After
 * the last ring the owner is told, and following a delay the cells open and the owner hears that
 * all is done. The list of locked cells doubles as the record that keeps a cell from being hit
 * twice.
 */
#include "match3/boosters/effects/BombSubEffect.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

namespace {

constexpr HitPadding CELL_PADDING{0.35f, 0.35f};
constexpr HitPadding FRAME_PADDING{0.5f, 0.5f};

/// The points of a square's outline, one step apart: the two sides row by row, then the top and the bottom.
template <class Visit>
void ForEachOnOutline(GridPoint center, float halfSize, Visit visit) {
    // A halfSize of 1 gives side 2 and 6 + 2 = 8 points; 0.5 gives side 1, so just the 4 corners.
    const int side = static_cast<int>(2 * halfSize);
    const GridPoint corner = center - GridVectorF(halfSize, halfSize);
    for (int row = 0; row <= side; ++row) {
        visit(corner + GridVector(row, 0));
        visit(corner + GridVector(row, side));
    }
    // Leaves out both ends, as the first loop has visited the corners.
    for (int col = 1; col < side; ++col) {
        visit(corner + GridVector(0, col));
        visit(corner + GridVector(side, col));
    }
}

} // namespace

void BombSubEffect::Reserve(const MechApi& api) {
    _blast.Reserve(api);
    _lockedCells.reserve(api.BoardCells().size());
    epicenterCells.reserve(api.BoardCells().size());
}

void BombSubEffect::Load(IBombSubEffectOwner& owner, MechApi& api, std::span<BoardCell* const> epicenters, int radius,
                         const SeaCell* epicenterSeaCell) {
    _owner = &owner;
    _api = &api;
    _blast.Load(api);
    epicenterCells.assign(epicenters.begin(), epicenters.end());
    // Needs at least one epicentre, since front() of an empty span is undefined.
    epicenterPoint = epicenters.front()->pos.CenterPoint();
    blowRadius = radius;
    isBlowStarted = false;
    blowFinishTime = 0;
    _sparedSeaDblRow.reset();
    if (epicenterSeaCell) {
        const SemiCell center = epicenterSeaCell->pos;
        epicenterPoint = RaisedAboveSea(center.CenterPoint());
        // Whole cells hold an even number of half rows, so one is dropped from the far side. With
        // radius 2, the bottom half of row 3 is half row 7 and the square spans 2 to 11; 7 - 5 = 2
        // is spared, which leaves four on either side.
        _sparedSeaDblRow = center.dblRow + (center.IsBottomSemiCell() ? -1 : 1) * (2 * radius + 1);
    }
}

void BombSubEffect::Start() {
    isBlowStarted = true;
    blowStartTime = _api->LevelRoundPassedTime();
    _owner->OnBombSubEffectStartBlow(*this);
    for (const BoardCell* epicenter : epicenterCells)
        HitCell(epicenter->pos);
    // Ring 1 is hit before any comparison with blowRadius, so a radius of at least 1 is expected.
    ScheduleRing(1);
}

void BombSubEffect::ScheduleRing(int radius) {
    // Two halves of 10 ms put ring r at 20 * r ms after the start, so with radius 4 the last ring
    // falls at 80 ms.
    _api->ScheduleAction(WAVE_HALF_TIME_PER_CELL, [this, radius] {
        for (const BoardCell* epicenter : epicenterCells)
            HitMidFrame(epicenter->pos, radius);
        _api->ScheduleAction(WAVE_HALF_TIME_PER_CELL, [this, radius] {
            for (const BoardCell* epicenter : epicenterCells)
                HitRing(epicenter->pos, radius);
            if (radius < blowRadius)
                ScheduleRing(radius + 1);
            else
                FinishBlow();
        });
    });
}

void BombSubEffect::HitRing(GridCell center, int radius) {
    // Walking around the cell's top-left node makes each point a node as well, and the cell down
    // and right of it is the one to hit.
    ForEachOnOutline(center.TopLeftNode(), static_cast<float>(radius),
                     [this](GridPoint point) { HitCell(static_cast<GridNode>(point).DownRightCell()); });
}

void BombSubEffect::HitMidFrame(GridCell center, int radius) {
    // The points are top-left corners of cell-sized areas, so the limits shift by half a cell:
    // nine rows starting at 0 give -0.5 to 8.5.
    const GridRectF bounds = GridRectF(_api->BoardArea()) - GridVectorF(0.5f, 0.5f);
    ForEachOnOutline(center.TopLeftNode(), static_cast<float>(radius) - 0.5f, [&](GridPoint point) {
        if (bounds.HasPoint(point))
            _blast.HitArea(point, FRAME_PADDING);
    });
}

void BombSubEffect::HitCell(GridCell pos) {
    BoardCell* cell = _api->GetBoardCell(pos);
    // Rings may run off the board, where there is no cell, and squares of several epicentres may
    // overlap.
    if (!cell || Lists::Contains(_lockedCells, cell))
        return;
    _blast.LockAndHitCell(*cell, CELL_PADDING, _lockedCells);
    // The flags stand for the cell's upper and lower half row. An empty optional is unequal to any
    // number, so both are then true; with half row 2 spared, row 1 gets false and true.
    if (cell->isSea)
        _api->seaBattleMech->HitZoneWholeCellByWave(*cell, _sparedSeaDblRow != 2 * pos.row,
                                                    _sparedSeaDblRow != 2 * pos.row + 1);
}

void BombSubEffect::FinishBlow() {
    blowFinishTime = _api->LevelRoundPassedTime();
    _owner->OnBombSubEffectFinishBlow(*this);
    _api->ScheduleAction(UNLOCK_DELAY, [this] {
        _blast.UnlockCells(_lockedCells);
        // Must stay last, because the owner may finish the whole effect in this call.
        _owner->OnBombSubEffectDone();
    });
}

} // namespace tallowby::match3
