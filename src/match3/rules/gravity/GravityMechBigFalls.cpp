/*
 * Carries a big object along gravity in phases: a search finds the nearest position where the
 * whole object may rest, and on arrival it runs again from there, until it finds nothing and the
 * object is fixed. In flight, temporary move-in locks, counted on the gravity cells as well,
 * replace the permanent ones held at rest. Wherever one kind of lock takes over from another, the
 * new one goes on first. A separate check makes diagonal slides wait when a big object may be
 * coming to the same cell.
 */
#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/M3Math.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/gravity/GravityCell.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/gravity/GravityMoveProcess.h"
#include "match3/rules/gravity/IBigFallMech.h"

namespace tallowby::match3 {

// Big objects fall on the tiles' curve, but only straight. One reserves every row down to its landing place, and opens
// the rows behind it as it passes them.

namespace {

int RowsBetween(const GravityCell& from, const GravityCell& to) {
    return M3Math::Abs(to.boardCell->pos.row - from.boardCell->pos.row);
}

// The base must be one where the object has all its cells, since the pointers are followed
// unchecked. A null process wipes the marks.
void SetIncomingProcess(const IBigFallObject& obj, const GravityCell& base, GravityMoveProcess* process) {
    for (BoardCell* cell : obj.EnumerateAllCells(*base.boardCell))
        cell->gravityCell->incomingGravityMoveProcess = process;
}

} // namespace

void GravityMech::TryStartBigFallAboveCell(GravityCell& cell) {
    // The walk ends at the first big object, whether or not that one can fall. The flag is lowered
    // on each visited cell, the object's own included; cells beyond it keep theirs.
    for (GravityCell* above = &cell; above; above = above->mainSrcCell) {
        above->tryBigFallFromAboveScheduled = false;
        if (IBigFallObject* obj = above->bigFallObject) {
            if (GravityCell* dest = FindBigFallDest(*obj, obj->BaseCell(), false))
                StartBigFall(*obj, *dest);
            return;
        }
    }
}

GravityCell* GravityMech::FindBigFallDest(const IBigFallObject& obj, BoardCell& base, bool isFalling) const {
    // A resting object must not block itself: a two-row object that moves by one row enters a row
    // it already covers, so its own permanent lock there is discounted.
    const auto ownPermLocks = [&](const BoardCell& cell) { return cell.gravityCell->bigFallObject == &obj ? 1 : 0; };
    const auto canLeave = [&](const BoardCell* cell) {
        return cell && api->moving.TestCellAllowsFigMoveOut(*cell, ownPermLocks(*cell));
    };
    const auto canPass = [&](const BoardCell* cell) {
        // A missing cell blocks the way, while a disabled one may be crossed.
        if (!cell || !cell->isEnabled)
            return cell != nullptr;
        // In flight, the object's reservations still lock the position it has reached, which may
        // overlap the next one, so the temporary locks counted for big falls are expected. From
        // rest, none are.
        const int tempLocks = isFalling ? cell->gravityCell->bigObjExpectedTempFigMoveInLockCount : 0;
        return !cell->generator && api->moving.TestCellAllowsFigMoveIn(*cell, ownPermLocks(*cell), tempLocks, nullptr);
    };

    for (BoardCell* from = &base; BoardCell* next = from->GetAdjCell(_dir); from = next) {
        const IBigFallObject::Cells nextCells = obj.EnumerateAllCells(*next);
        if (!std::ranges::all_of(obj.EnumerateAllCells(*from), canLeave) || !std::ranges::all_of(nextCells, canPass))
            break;
        // A position that touches a disabled cell is crossed but is no landing place. If the next
        // position has such a cell and the one after it has none, the second is returned, two rows
        // away. If the way is blocked before that, the result is null and the object stays where
        // it is.
        if (std::ranges::all_of(nextCells, &BoardCell::isEnabled))
            return next->gravityCell;
    }
    return nullptr;
}

void GravityMech::StartBigFall(IBigFallObject& obj, GravityCell& dest) {
    BoardCell& base = obj.BaseCell();
    // These timed locks go on before the unfixing takes the permanent ones away, so the cells
    // don't open at once.
    for (BoardCell* cell : obj.EnumerateAllCells(base))
        api->moving.AddTemporaryFigMoveInLockAtCell(*cell, FREE_CELL_TIMEOUT);
    _bigFallMech->UnfixBigFallObjFromCells(obj);

    GravityMoveProcess& process = AddProcess();
    process.bigFallObj = &obj;
    const int now = api->LevelRoundPassedTime();
    process.Begin(base.pos.TopLeftNode(), base.gravityCell, dest, now, now);
    ReserveBigFallWay(process, *base.gravityCell, dest);
    ScheduleBigFallPhase(process);
}

void GravityMech::ReserveBigFallWay(GravityMoveProcess& process, const GravityCell& from, const GravityCell& dest) {
    SetIncomingProcess(*process.bigFallObj, dest, &process);
    // Locks are counted per position, not per cell: a cell shared by two successive positions gets
    // two, and each position later gives back one. The start position gets none, the landing
    // position does.
    for (BoardCell* base = from.boardCell; base != dest.boardCell;) {
        base = base->GetAdjCell(_dir);
        for (BoardCell* cell : process.bigFallObj->EnumerateAllCells(*base)) {
            if (cell->isEnabled) {
                ++cell->gravityCell->bigObjExpectedTempFigMoveInLockCount;
                api->moving.AddFigMoveInTempLockAtCell(*cell);
            }
        }
    }
}

void GravityMech::ReleaseBigFallCells(const IBigFallObject& obj, BoardCell& base) {
    for (BoardCell* cell : obj.EnumerateAllCells(base)) {
        if (cell->isEnabled) {
            --cell->gravityCell->bigObjExpectedTempFigMoveInLockCount;
            api->moving.RemoveFigMoveInTempLockAtCell(*cell);
        }
    }
}

void GravityMech::ScheduleBigFallPhase(GravityMoveProcess& process) {
    BoardCell* passedBase = process.fromCell->boardCell;
    // From base row 2 to base row 5, steps 1 and 2 release the positions at rows 3 and 4, after
    // 129 and 189 ms if the fall starts from rest. The landing position stays reserved until
    // arrival.
    for (int step = 1; step < RowsBetween(*process.fromCell, *process.destCell); ++step) {
        passedBase = passedBase->GetAdjCell(_dir);
        api->ScheduleAction(process.TimeToStep(step, api->LevelRoundPassedTime()),
                            [this, obj = process.bigFallObj, passedBase] { ReleaseBigFallCells(*obj, *passedBase); });
    }
    ScheduleArrival(process);
}

void GravityMech::OnBigObjReachedDestCell(GravityMoveProcess& process) {
    IBigFallObject& obj = *process.bigFallObj;
    GravityCell& reached = *process.destCell;
    // This must precede the next reservation, whose landing position may share cells with this
    // one; done later, it would erase the new marks.
    SetIncomingProcess(obj, reached, nullptr);
    if (GravityCell* next = FindBigFallDest(obj, *reached.boardCell, true)) {
        // Reserving first keeps at least one lock on the cells that both positions cover.
        ReserveBigFallWay(process, reached, *next);
        ReleaseBigFallCells(obj, *reached.boardCell);
        process.ProlongToCell(*next);
        ScheduleBigFallPhase(process);
        return;
    }
    // The permanent locks go on before the temporary ones come off, so that no other figure can
    // enter in between.
    _bigFallMech->FixBigFallObjInCells(obj, *reached.boardCell);
    ReleaseBigFallCells(obj, *reached.boardCell);
    RemoveProcess(process);
}

bool GravityMech::TryPauseDiagFallForBigObj(GravityCell& to) {
    const int now = api->LevelRoundPassedTime();
    if (to.diagInFallsAllowedSinceStamp != 0 && to.diagInFallsAllowedSinceStamp == now)
        return false;
    for (const GravityCell* above = to.mainSrcCell; above; above = above->mainSrcCell) {
        const GravityMoveProcess* incoming = above->incomingGravityMoveProcess;
        // This test must come before the one for permanent locks: a resting big object has such
        // locks on its own cells, and the walk would end there without noticing it.
        if (above->bigFallObject || (incoming && incoming->bigFallObj)) {
            to.diagInFallsAllowedSinceStamp = now + DIAG_VS_BIG_FALL_TIMEOUT;
            api->ScheduleAction(DIAG_VS_BIG_FALL_TIMEOUT, [this, &to] { TryStartDiagMoveProcessToCell(to); });
            return true;
        }
        if (above->boardCell->figMoveInPermLockCount != 0 || above->boardCell->figMoveOutPermLockCount != 0)
            break;
    }
    return false;
}

} // namespace tallowby::match3
