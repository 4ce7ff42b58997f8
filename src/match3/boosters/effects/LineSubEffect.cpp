/*
 * Moves a wave over the board by scheduled half steps, which hit in turn a cell and the border to
 * the next. A vertical wave in the sea zone has a second chain of steps over the half-height sea
 * cells, while a horizontal one hits sea cells from its board steps. Each chain has its own done
 * flag, and TryFinish reports to the owner when both are set. Load resets these flags, so it has
 * to come before Start.
 */
#include "match3/boosters/effects/LineSubEffect.h"

#include <algorithm>
#include <cstddef>

#include "match3/boosters/effects/Blast.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/grid/GridRect.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

void LineSubEffect::Reserve(const MechApi& api) {
    const GridRect area = api.BoardArea();
    _lockedCells.reserve(static_cast<std::size_t>(std::max(area.rowCount, area.colCount)));
}

void LineSubEffect::Load(ILineSubEffectOwner& owner, MechApi& api, Blast& blast, BoardCell* startCell, GridDir waveDir,
                         int skipCellCount, SeaCell* startSeaCell) {
    _owner = &owner;
    _api = &api;
    _blast = &blast;
    _currentCell = startCell;
    _skipCellCount = skipCellCount;
    dir = waveDir;
    waveIsStarted = isDone = _boardZoneIsDone = _isStoppedByShip = false;
    // The sea part counts as done until StartSeaPart gets a cell, so a wave that never has one
    // ends with its board part.
    _seaZoneIsDone = true;
    if (!startCell)
        return;
    _currentSeaCell = startSeaCell ? startSeaCell : startCell->lowerSeaCell;
    startPoint = _currentSeaCell ? RaisedAboveSea(_currentSeaCell->pos.CenterPoint()) : startCell->pos.CenterPoint();
    _isStoppableByShip = api.seaBattleMech && dir == GridDir::UP && !startCell->isSea;
}

void LineSubEffect::Start() {
    if (!_currentCell) {
        _boardZoneIsDone = true;
        return TryFinish();
    }
    waveIsStarted = true;
    waveStartTime = _api->LevelRoundPassedTime();
    _owner->OnLineSubEffectStartWave(*this);
    // Read first, since HitCurrentCell counts _skipCellCount down.
    const bool hitsStartCell = _skipCellCount == 0;
    HitCurrentCell();
    _isNextHitMidCell = true;

    if (_currentSeaCell && !IsHorizontal())
        return StartVerticalAtSea(hitsStartCell);
    ScheduleBoardStep(WAVE_HALF_TIME_PER_CELL);
    if (_isStoppableByShip) {
        // The sea part begins as the board part reaches the zone's last row.
        const GridCell shore{ISeaBattle::ZONE_ROW_COUNT - 1, _currentCell->pos.col};
        // A start 3 rows below the shore puts the first sea step at 120 ms, as the board part hits
        // that row.
        StartSeaPart(_api->seaBattleMech->FindSeaCell(SemiCell::FromParentGridCell(shore, true)),
                     (_currentCell->pos.row - shore.row) * WAVE_TIME_PER_CELL);
    }
}

void LineSubEffect::StartVerticalAtSea(bool hitsStartCell) {
    if (hitsStartCell)
        _blast->HitSeaCell(_currentSeaCell);
    // From the middle of a half cell, the board cell's border is a quarter or three quarters of a cell away.
    const bool isNearBorder = _currentSeaCell->pos.IsBottomSemiCell() == (dir == GridDir::DOWN);
    ScheduleBoardStep(WAVE_TIME_PER_CELL * (isNearBorder ? 1 : 3) / 4);
    StartSeaPart(_currentSeaCell->GetAdjCell(dir), WAVE_HALF_TIME_PER_CELL);
}

void LineSubEffect::StartSeaPart(SeaCell* firstCell, int delay) {
    _currentSeaCell = firstCell;
    _seaZoneIsDone = !firstCell;
    if (firstCell)
        _api->ScheduleAction(delay, [this] { PerformSeaStep(); });
}

void LineSubEffect::PerformSeaStep() {
    // HitSeaCell stands first in the condition, so the cell is hit whether or not a ship can stop
    // this wave.
    _isStoppedByShip = _blast->HitSeaCell(_currentSeaCell) && _isStoppableByShip;
    if (_isStoppedByShip)
        _owner->OnLineSubEffectStopByShip(*this);
    StartSeaPart(_isStoppedByShip ? nullptr : _currentSeaCell->GetAdjCell(dir), WAVE_HALF_TIME_PER_CELL);
    TryFinish();
}

void LineSubEffect::ScheduleBoardStep(int delay) {
    _api->ScheduleAction(delay, [this] {
        // From a start on land, the cell is hit at 0 ms, its border at 20 and the next cell at 40.
        if (_isNextHitMidCell)
            HitBorderAndAdvance();
        else
            HitCurrentCell();
        _isNextHitMidCell = !_isNextHitMidCell;
        // A wave that was stopped at sea ends here on its next board step, after that step's hit.
        _boardZoneIsDone = !_currentCell || _isStoppedByShip;
        if (_boardZoneIsDone)
            TryFinish();
        else
            ScheduleBoardStep(WAVE_HALF_TIME_PER_CELL);
    });
}

HitPadding LineSubEffect::Padding() const {
    constexpr float PADDING = 0.35f;
    return {PADDING, IsHorizontal() ? PADDING : 0};
}

void LineSubEffect::HitCurrentCell() {
    // With one cell to skip, the call from Start uses up the count, so the border beyond that cell
    // is already hit.
    if (_skipCellCount > 0) {
        --_skipCellCount;
        return;
    }
    _blast->SweepCell(*_currentCell, Padding(), _lockedCells);
    if (IsHorizontal())
        _blast->HitSeaCell(_currentSeaCell);
}

void LineSubEffect::HitBorderAndAdvance() {
    if (_skipCellCount == 0)
        _blast->HitArea(_currentCell->pos.TopLeftNode() + dir.Vector() * 0.5f, Padding());
    _currentCell = _currentCell->GetAdjCell(dir);
    // In a vertical wave the sea part moves the sea cell itself.
    if (IsHorizontal() && _currentSeaCell)
        _currentSeaCell = _currentSeaCell->GetAdjCell(dir);
}

void LineSubEffect::TryFinish() {
    // Set before the call, because LineEffect reads the flag of both waves there.
    isDone = _boardZoneIsDone && _seaZoneIsDone;
    if (isDone)
        _owner->OnLineSubEffectDone(*this);
}

void LineSubEffect::UnlockCells() {
    _blast->UnlockCells(_lockedCells);
}

} // namespace tallowby::match3
