#include "match3/rules/MechFigMovingApi.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

void MechFigMovingApi::Load() {
    _figureMovingMechs = _api.GetMechsOfType<IFigureMovingMech>();
    _isStarted = false;
}

// A mech may answer a notice by undoing its cause, as a generator does by locking the cell it fills.
template <class Target, class Holds>
void MechFigMovingApi::Notify(Target& target, Notice<Target> notice, Holds stillHolds) {
    if (!_isStarted)
        return;
    for (IFigureMovingMech* mech : _figureMovingMechs) {
        if (!stillHolds())
            break;
        (mech->*notice)(target);
    }
}

template <class Target>
void MechFigMovingApi::RemoveLock(Target& target, int& lockCount, const char* error, Notice<Target> notice) {
    if (--lockCount < 0)
        throw M3Exception("MechFigMovingApi", error);
    Notify(target, notice, [&] { return lockCount == 0; });
}

void MechFigMovingApi::AddPermLock(BoardCell& cell, int& lockCount, Notice<BoardCell> notice) {
    if (++lockCount == 1)
        Notify(cell, notice, [&] { return lockCount > 0; });
}

void MechFigMovingApi::AddFigMoveInPermLockAtCell(BoardCell& cell) {
    AddPermLock(cell, cell.figMoveInPermLockCount, &IFigureMovingMech::OnFigMoveInToCellPermLocked);
}

void MechFigMovingApi::AddFigMoveOutPermLockAtCell(BoardCell& cell) {
    AddPermLock(cell, cell.figMoveOutPermLockCount, &IFigureMovingMech::OnFigMoveOutFromCellPermLocked);
}

void MechFigMovingApi::RemoveFigMoveInPermLockAtCell(BoardCell& cell) {
    RemoveLock(cell, cell.figMoveInPermLockCount, "wrong figMoveInPermLockCount!",
               &IFigureMovingMech::OnFigMoveInToCellPermUnlocked);
}

void MechFigMovingApi::RemoveFigMoveOutPermLockAtCell(BoardCell& cell) {
    RemoveLock(cell, cell.figMoveOutPermLockCount, "wrong figMoveOutPermLockCount!",
               &IFigureMovingMech::OnFigMoveOutFromCellPermUnlocked);
}

void MechFigMovingApi::RemoveFigMoveInTempLockAtCell(BoardCell& cell) {
    RemoveLock(cell, cell.figMoveInTempLockCount, "wrong figMoveInTempLockCount!",
               &IFigureMovingMech::OnFigMoveInToCellTempUnlocked);
}

void MechFigMovingApi::RemoveFigMoveOutTempLockAtCell(BoardCell& cell) {
    RemoveLock(cell, cell.figMoveOutTempLockCount, "wrong figMoveOutTempLockCount!",
               &IFigureMovingMech::OnFigMoveOutFromCellTempUnlocked);
}

void MechFigMovingApi::RemoveMovingTempLockOnTile(Tile& tile) {
    RemoveLock(tile, tile.movingTempLockCount, "wrong movingTempLockCount!",
               &IFigureMovingMech::OnTileMovingTempUnlocked);
}

void MechFigMovingApi::OnTileUnfixedFromCell(BoardCell& cell) {
    Notify(cell, &IFigureMovingMech::OnFigMoveInToCellUnlockedByNoFixedTile, [&] { return !cell.fixedTile; });
}

void MechFigMovingApi::AddFigMoveInOutTempLockAtCell(BoardCell& cell) {
    AddFigMoveInTempLockAtCell(cell);
    AddFigMoveOutTempLockAtCell(cell);
}

void MechFigMovingApi::RemoveFigMoveInOutTempLockAtCell(BoardCell& cell) {
    RemoveFigMoveInTempLockAtCell(cell);
    RemoveFigMoveOutTempLockAtCell(cell);
}

void MechFigMovingApi::AddFigMoveInOutTempLockAtCells(std::span<BoardCell* const> cells) {
    for (BoardCell* cell : cells)
        AddFigMoveInOutTempLockAtCell(*cell);
}

void MechFigMovingApi::RemoveFigMoveInTempLockAtCells(std::span<BoardCell* const> cells) {
    for (BoardCell* cell : cells)
        RemoveFigMoveInTempLockAtCell(*cell);
}

void MechFigMovingApi::RemoveFigMoveInOutTempLockAtCells(std::span<BoardCell* const> cells) {
    for (BoardCell* cell : cells)
        RemoveFigMoveInOutTempLockAtCell(*cell);
}

void MechFigMovingApi::AddTemporaryFigMoveInLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveInTempLockAtCell(cell);
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveInTempLockAtCell(cell); });
}

void MechFigMovingApi::AddTemporaryFigMoveOutLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveOutTempLockAtCell(cell);
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveOutTempLockAtCell(cell); });
}

void MechFigMovingApi::AddTemporaryFigMoveInOutLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveInOutTempLockAtCell(cell);
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveInOutTempLockAtCell(cell); });
}

} // namespace tallowby::match3
