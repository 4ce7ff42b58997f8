/*
 * Counts the locks on cells and tiles and tells the figure-moving mechs when a way opens or a
 * permanent lock closes one. Removals lead to one shared check that raises on a negative count and
 * sends a notice at zero. A notice runs inside the call that caused it, so its condition is tested
 * again before each mech. Nothing is sent until Start, which lets the locks be set up quietly
 * during loading.
 */
#include "match3/rules/MechFigMovingApi.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

void MechFigMovingApi::Load() {
    _figureMovingMechs = _api.GetMechsOfType<IFigureMovingMech>();
    // Makes a reloaded round quiet again until its own Start.
    _isStarted = false;
}

// A mech may answer a notice by undoing its cause, as a generator does by locking the cell it fills.
template <auto notice, class Target, class Holds>
void MechFigMovingApi::Notify(Target& target, Holds stillHolds) {
    if (!_isStarted)
        return;
    for (IFigureMovingMech* mech : _figureMovingMechs) {
        if (!stillHolds())
            break;
        (mech->*notice)(target);
    }
}

template <auto notice, class Target>
void MechFigMovingApi::OnLockCountDropped(Target& target, int& lockCount, const char* error) {
    // A count of 2 going to 1 does not get here, 1 going to 0 sends the notice, and 0 going to -1
    // raises.
    if (lockCount < 0)
        throw M3Exception("MechFigMovingApi", error);
    // The count is read by reference at each test, so a mech that locks the target again stops the
    // notice for those after it.
    Notify<notice>(target, [&] { return lockCount == 0; });
}

// The inline removals in the header call this template, whose body is visible only here. Without
// these instantiations other source files would fail to link, and a further inline removal with a
// new notice needs its own line.
template void MechFigMovingApi::OnLockCountDropped<&IFigureMovingMech::OnFigMoveInToCellTempUnlocked>(BoardCell&, int&,
                                                                                                      const char*);
template void MechFigMovingApi::OnLockCountDropped<&IFigureMovingMech::OnFigMoveOutFromCellTempUnlocked>(BoardCell&,
                                                                                                         int&,
                                                                                                         const char*);
template void MechFigMovingApi::OnLockCountDropped<&IFigureMovingMech::OnTileMovingTempUnlocked>(Tile&, int&,
                                                                                                 const char*);

template <auto notice, class Target>
void MechFigMovingApi::RemoveLock(Target& target, int& lockCount, const char* error) {
    if (--lockCount <= 0)
        OnLockCountDropped<notice>(target, lockCount, error);
}

template <auto notice>
void MechFigMovingApi::AddPermLock(BoardCell& cell, int& lockCount) {
    // Only the first lock closes the way, so further ones are silent. The condition is above zero
    // rather than exactly one, because a mech that adds a second lock in reply leaves the cell
    // just as closed.
    if (++lockCount == 1)
        Notify<notice>(cell, [&] { return lockCount > 0; });
}

void MechFigMovingApi::AddFigMoveInPermLockAtCell(BoardCell& cell) {
    AddPermLock<&IFigureMovingMech::OnFigMoveInToCellPermLocked>(cell, cell.figMoveInPermLockCount);
}

void MechFigMovingApi::AddFigMoveOutPermLockAtCell(BoardCell& cell) {
    AddPermLock<&IFigureMovingMech::OnFigMoveOutFromCellPermLocked>(cell, cell.figMoveOutPermLockCount);
}

void MechFigMovingApi::RemoveFigMoveInPermLockAtCell(BoardCell& cell) {
    RemoveLock<&IFigureMovingMech::OnFigMoveInToCellPermUnlocked>(cell, cell.figMoveInPermLockCount,
                                                                  "wrong figMoveInPermLockCount!");
}

void MechFigMovingApi::RemoveFigMoveOutPermLockAtCell(BoardCell& cell) {
    RemoveLock<&IFigureMovingMech::OnFigMoveOutFromCellPermUnlocked>(cell, cell.figMoveOutPermLockCount,
                                                                     "wrong figMoveOutPermLockCount!");
}

void MechFigMovingApi::OnTileUnfixedFromCell(BoardCell& cell) {
    // This says only that the cell has no fixed tile. Locks may still be held on it, as when the
    // debug spawn replaces a tile. The notice stops as soon as a mech has put a new tile there.
    Notify<&IFigureMovingMech::OnFigMoveInToCellUnlockedByNoFixedTile>(cell, [&] { return !cell.fixedTile; });
}

void MechFigMovingApi::AddFigMoveInOutTempLockAtCell(BoardCell& cell) {
    AddFigMoveInTempLockAtCell(cell);
    AddFigMoveOutTempLockAtCell(cell);
}

void MechFigMovingApi::RemoveFigMoveInOutTempLockAtCell(BoardCell& cell) {
    // The move-in notice goes out while this call's move-out lock is still held, so a figure that
    // enters at once cannot yet be moved on.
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
    // Cells open one at a time in the order given, so mechs react to the first while the later
    // ones are still locked.
    for (BoardCell* cell : cells)
        RemoveFigMoveInOutTempLockAtCell(*cell);
}

void MechFigMovingApi::AddTemporaryFigMoveInLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveInTempLockAtCell(cell);
    // Lifts just the one lock added above. If another holder has a lock too, the count goes from 2
    // to 1 and no notice is sent. The cell is captured by reference and must outlive the delay.
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveInTempLockAtCell(cell); });
}

void MechFigMovingApi::AddTemporaryFigMoveOutLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveOutTempLockAtCell(cell);
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveOutTempLockAtCell(cell); });
}

void MechFigMovingApi::AddTemporaryFigMoveInOutLockAtCell(BoardCell& cell, int delay) {
    AddFigMoveInOutTempLockAtCell(cell);
    // One action lifts both locks, so they go at the same moment, move-in first.
    _api.ScheduleAction(delay, [this, &cell] { RemoveFigMoveInOutTempLockAtCell(cell); });
}

} // namespace tallowby::match3
