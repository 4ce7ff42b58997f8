/*
 * Carries out the player's tools, either as one delayed hit or as a sweep along a row or column. A
 * sweep alternates between HitCell and HitBorder, each scheduling the other, until there is no
 * next cell; the subclasses choose the first cell and the sea cells to hit. The scheduled steps
 * read their target from fields, so a controller can serve only one use at a time.
 */
#include "match3/boosters/actions/BoostActionControllers.h"

#include "match3/boosters/actions/BoostActionMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

MechApi& BoostActionController::Api() const {
    return *_mech.api;
}

void BoostActionController::ReportComplete() const {
    if (_mech.listener)
        _mech.listener->OnUsedBoostComplete();
}

bool ShovelBoostActionController::TryPerformActionAtCell(BoardCell& targetCell) {
    // Tested before anything is announced or scheduled, so a refusal leaves no trace.
    if (!Api().hitMech->TestSomeEffectWillOccurOnCellStrongHit(targetCell))
        return false;
    _targetCell = &targetCell;
    if (_mech.listener)
        _mech.listener->OnShovelActionStart(targetCell.pos);
    Api().ScheduleAction(PRE_HIT_PERIOD, [this] {
        Api().hitMech->HitCell(*_targetCell, Api().hitMech->NewHitSource());
        ReportComplete();
    });
    return true;
}

bool ShovelBoostActionController::TryPerformActionAtSeaCell(SeaCell& targetSeaCell) {
    if (!targetSeaCell.ship)
        return false;
    // The ship is remembered rather than its cell, so the delayed hit needs no second lookup.
    _targetShip = targetSeaCell.ship;
    if (_mech.listener)
        _mech.listener->OnShovelActionStart(*_targetShip);
    Api().ScheduleAction(PRE_HIT_PERIOD, [this] {
        Api().seaBattleMech->HitShip(*_targetShip, SeaBattleHitType::HitWave);
        ReportComplete();
    });
    return true;
}

void SweepBoostActionController::StartSweep(BoardCell& firstCell, int delay) {
    _blast.Load(Api());
    // Set before the delay, so IsSweeping is already true while the tool is on its way.
    _currentCell = &firstCell;
    Api().ScheduleAction(delay, [this] { HitCell(); });
}

void SweepBoostActionController::HitCell() {
    _blast.SweepCell(*_currentCell, _padding, _lockedCells);
    _blast.HitSeaCell(SeaCellToHit(*_currentCell, false));
    Api().ScheduleAction(_stepTime, [this] { HitBorder(); });
}

void SweepBoostActionController::HitBorder() {
    _blast.HitSeaCell(SeaCellToHit(*_currentCell, true));
    // Half a cell along the direction: for a saber at column 2 the area begins at column 2.5 and
    // so covers the border with column 3.
    _blast.HitArea(_currentCell->pos.TopLeftNode() + _dir.Vector() * 0.5f, _padding);
    _currentCell = _currentCell->GetAdjCell(_dir);
    if (_currentCell)
        return Api().ScheduleAction(_stepTime, [this] { HitCell(); });
    // The current cell is null by now, so the listener finds IsSweeping false. The cells locked
    // along the way are released only after it returns.
    ReportComplete();
    _blast.UnlockCells(_lockedCells);
}

SaberBoostActionController::SaberBoostActionController(BoostActionMech& mech)
    : SweepBoostActionController(mech, GridDir::RIGHT, STEP_TIME, {0.35f, 0.35f}) {}

bool SaberBoostActionController::TryPerformActionAtCell(BoardCell& targetCell) {
    // The controller is reused, and a half row left from an earlier use at sea would make this
    // sweep hit sea cells too.
    _seaDblRow.reset();
    Start(targetCell.pos.row, targetCell.pos.CenterPoint().row);
    return true;
}

bool SaberBoostActionController::TryPerformActionAtSeaCell(SeaCell& targetSeaCell) {
    _seaDblRow = targetSeaCell.pos.dblRow;
    Start(targetSeaCell.parentBoardCell->pos.row, targetSeaCell.pos.CenterPoint().row);
    return true;
}

void SaberBoostActionController::Start(int row, float centerRow) {
    StartSweep(*Api().GetBoardCell({row, 0}), PRE_WAVE_PERIOD);
    if (_mech.listener)
        _mech.listener->OnSaberActionStart({centerRow, 0});
}

SeaCell* SaberBoostActionController::SeaCellToHit(const BoardCell& cell, bool isMidHit) const {
    // The half row stays fixed while the column follows the sweep, so a sea cell is hit once per
    // column, on the cell step.
    return _seaDblRow && !isMidHit ? Api().seaBattleMech->FindSeaCell({*_seaDblRow, cell.pos.col}) : nullptr;
}

// The time is spent on each half-cell step, so the anchor needs 70 ms for a row.
AnchorBoostActionController::AnchorBoostActionController(BoostActionMech& mech)
    : SweepBoostActionController(mech, GridDir::DOWN, ONE_ROW_ON_BOARD_FLY_TIME, {0.35f, 0}) {}

bool AnchorBoostActionController::TryPerformActionAtCell(BoardCell& targetCell) {
    BoardCell* firstCell = Api().GetBoardCell({0, targetCell.pos.col});
    // Without a sea zone the disabled cells at the top are passed over. An enabled target in this
    // column is what ends the loop.
    while (!Api().seaBattleMech && !firstCell->isEnabled)
        firstCell = firstCell->downCell;

    // A board is centred in the room that the tallest one takes.
    constexpr int TALLEST_BOARD_ROW_COUNT = 12;
    // Counted in half rows because centring can leave half a row above the board. With 9 rows and
    // a first cell in row 0 this is 12 - 9 + 2 * 6 = 15, or 7.5 rows, and the wait is 15 * 30 / 2
    // = 225 ms.
    const int halfRowsToFly =
        TALLEST_BOARD_ROW_COUNT - Api().BoardArea().rowCount + 2 * (COUNT_ROWS_APPEAR_BOOST + firstCell->pos.row);
    const int waitTime = halfRowsToFly * ONE_ROW_OUT_BOARD_FLY_TIME / 2;
    if (_mech.listener)
        _mech.listener->OnAnchorActionStart(firstCell->pos, waitTime);
    StartSweep(*firstCell, waitTime);
    return true;
}

bool AnchorBoostActionController::TryPerformActionAtSeaCell(SeaCell& targetSeaCell) {
    return TryPerformActionAtCell(*targetSeaCell.parentBoardCell);
}

SeaCell* AnchorBoostActionController::SeaCellToHit(const BoardCell& cell, bool isMidHit) const {
    // A board cell spans two sea cells in height, so the upper one is hit with the cell and the
    // lower one half a step down, with the border.
    return isMidHit ? cell.lowerSeaCell : cell.upperSeaCell;
}

} // namespace tallowby::match3
