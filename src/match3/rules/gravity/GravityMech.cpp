/*
 * Makes tiles fall, straight where they can and diagonally where they cannot. Callbacks raise
 * flags through `RequestChecks`, and one scheduled `PerformChecks` then tries the flagged cells. A
 * fall is a `GravityMoveProcess` with a scheduled arrival, at which the tile either goes on to
 * another cell or is fixed in the one reached. Meanwhile the tile and its destination cell both
 * point to the process, and each holds a temporary lock for it. `Load` builds the cells,
 * `TryPostLoad` links them and `Start` asks for the first pass, in that order.
 */
#include "match3/rules/gravity/GravityMech.h"

#include <cstddef>
#include <utility>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/generator/Generator.h"
#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/gravity/GeneratorFlow.h"
#include "match3/rules/gravity/GravityCell.h"
#include "match3/rules/gravity/GravityMoveProcess.h"
#include "match3/rules/gravity/IBigFallMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

namespace {

enum Check : unsigned { FALL_FROM = 1, FALL_TO = 2, BIG_FALL = 4, GEN_FLOW = 8 };

bool IsOpen(const GravityCell& cell) {
    return !cell.boardCell->fixedTile && !cell.boardCell->HasFigMoveInLock();
}

bool HoldsMovableTile(const GravityCell& cell) {
    const BoardCell& boardCell = *cell.boardCell;
    return boardCell.fixedTile && boardCell.fixedTile->movingTempLockCount == 0 && !boardCell.HasFigMoveOutLock();
}

/// Nothing but its own fall holds the tile, and the cell that it is reaching lets it out again.
bool CanGoOn(const GravityMoveProcess& process) {
    return process.tile->movingTempLockCount == 1 && !process.destCell->boardCell->HasFigMoveOutLock();
}

/// A tile slides only off something that is there to stay.
bool IsFooting(const GravityCell* cell) {
    // At the board's edge, or ahead of a generator's cell, the pointer is null and counts as
    // footing. An empty cell under a temporary lock does not, as the tile may yet fall straight
    // into it.
    return !cell || cell->boardCell->fixedTile || cell->boardCell->figMoveInPermLockCount != 0;
}

bool IsAboutToBeFedFromAbove(const GravityCell& cell) {
    const GravityCell* source = cell.mainSrcCell;
    return cell.mainSrcCellIsAdj && source->incomingGravityMoveProcess && source->incomingGravityMoveProcess->tile &&
           source->boardCell->figMoveOutPermLockCount == 0;
}

bool IsCutOffFromAbove(const GravityCell& cell) {
    if (!cell.mainSrcCell)
        return true;
    const BoardCell& source = *cell.mainSrcCell->boardCell;
    return source.figMoveOutPermLockCount != 0 || (!source.fixedTile && source.figMoveInPermLockCount != 0);
}

bool IsTopOfPile(const GravityCell& cell) {
    if (!cell.mainSrcCellIsAdj)
        return true;
    const BoardCell& source = *cell.mainSrcCell->boardCell;
    return !source.fixedTile || source.figMoveOutPermLockCount != 0 || cell.boardCell->figMoveInPermLockCount != 0;
}

} // namespace

void GravityMech::Load(const BaseLevel&) {
    _bigFallMech = api->FindMech<IBigFallMech>();
    _dir = api->FindMech<IInverseGravityMech>() ? GridDir::UP : GridDir::DOWN;
    // The enabled cells come first, in scan order, so that a pass finds a cell by its scan index alone.
    std::vector<BoardCell*> cells;
    for (BoardCell* cell : api->BoardCells())
        if (cell->isEnabled)
            cells.push_back(cell);
    Lists::SortBy(cells,
                  [this](const BoardCell* cell) { return -GridCell::CompareInDir(cell->pos, GridCell::ZERO, _dir); });
    _enabledCellCount = cells.size();
    for (BoardCell* cell : api->BoardCells())
        if (!cell->isEnabled)
            cells.push_back(cell);
    // The board cells keep pointers to these elements, so the space is reserved first; if the
    // vector grew, they would dangle. With 81 cells of which 70 are enabled, those get scan
    // indices 0 to 69 and the rest keep -1.
    _gravityCells.reserve(cells.size());
    for (BoardCell* cell : cells) {
        cell->gravityCell = &_gravityCells.emplace_back(GravityCell{cell});
        if (_gravityCells.size() <= _enabledCellCount)
            cell->gravityCell->scanIndex = static_cast<int>(_gravityCells.size() - 1);
    }
    _cellsToCheck.Reset(_enabledCellCount);
}

int GravityMech::TryPostLoad(const BaseLevel&) {
    // `LoadLinkages` asks which cells have a generator, so that has to be settled first.
    if (!api->generatorMech->isPostLoaded)
        return LevelLoadingResultCode::NOT_READY;
    for (GravityCell& cell : _gravityCells)
        cell.LoadLinkages(_dir);
    return LevelLoadingResultCode::OK;
}

void GravityMech::Start() {
    // The flows go in before the first pass, since cells that a generator feeds refuse slides.
    for (Generator& generator : api->generatorMech->generators)
        GeneratorFlow::Load(generator);
    for (GravityCell& cell : _gravityCells)
        RequestChecks(&cell, cell.bigFallObject ? FALL_FROM | BIG_FALL : FALL_FROM);
}

// The lock changes the diagonal tests of three cells: the source's tile gets a footing, this
// cell's own tile counts as the top of its pile, and the destination may now be cut off from
// above.
void GravityMech::OnFigMoveInToCellPermLocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, GEN_FLOW | FALL_FROM);
    RequestChecks(cell.gravityCell->mainSrcCell, FALL_FROM);
    RequestChecks(cell.gravityCell->mainDestCell, FALL_TO);
}

void GravityMech::OnFigMoveOutFromCellPermLocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, GEN_FLOW);
    RequestChecks(cell.gravityCell->mainDestCell, FALL_FROM | FALL_TO);
}

void GravityMech::OnFigMoveInToCellPermUnlocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, GEN_FLOW | FALL_TO | BIG_FALL);
}

void GravityMech::OnFigMoveInToCellTempUnlocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, FALL_TO | BIG_FALL);
}

void GravityMech::OnFigMoveInToCellUnlockedByNoFixedTile(BoardCell& cell) {
    RequestChecks(cell.gravityCell, FALL_TO | BIG_FALL);
    // With this cell empty, a tile in the next one becomes the top of its pile and may slide off.
    // If this cell also admits nothing for good, an empty next one is cut off and may take a
    // slide.
    RequestChecks(cell.gravityCell->mainDestCell, FALL_FROM | FALL_TO);
}

void GravityMech::OnFigMoveOutFromCellPermUnlocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, GEN_FLOW | FALL_FROM | BIG_FALL);
}

void GravityMech::OnFigMoveOutFromCellTempUnlocked(BoardCell& cell) {
    RequestChecks(cell.gravityCell, FALL_FROM | BIG_FALL);
}

void GravityMech::OnTileMovingTempUnlocked(Tile& tile) {
    if (tile.fixedCell)
        RequestChecks(tile.fixedCell->gravityCell, FALL_FROM);
}

void GravityMech::OnTileFixedInCell(Tile&, BoardCell& fixedCell) {
    RequestChecks(fixedCell.gravityCell, FALL_FROM);
    RequestChecks(fixedCell.gravityCell->mainSrcCell, FALL_FROM);
}

// The reports need the process while it still has its tile, so `RemoveProcess`, which wipes it,
// comes last. The cell beyond is checked because `IsAboutToBeFedFromAbove` no longer holds it back
// from a slide.
void GravityMech::OnBeforeTileKill(Tile& tileToKill, bool) {
    GravityMoveProcess* process = tileToKill.currentGravityMoveProcess;
    if (!process)
        return;
    ReportEndOfEntry(*process);
    DetachTile(*process);
    RequestChecks(process->destCell->mainDestCell, FALL_TO);
    api->moving.RemoveFigMoveInTempLockAtCell(*process->destCell->boardCell);
    RemoveProcess(*process);
}

// A null cell is ignored, so callers pass links untested. Flags are only raised here, and a
// disabled cell never joins the set. However many requests come in before the pass, one action is
// scheduled.
void GravityMech::RequestChecks(GravityCell* cell, unsigned checks) {
    if (!cell)
        return;
    cell->tryFallFromScheduled |= (checks & FALL_FROM) != 0;
    cell->tryFallToScheduled |= (checks & FALL_TO) != 0;
    cell->tryBigFallFromAboveScheduled |= (checks & BIG_FALL) != 0;
    cell->checkGenFlowScheduled |= (checks & GEN_FLOW) != 0;
    _checkGenFlowsScheduled |= (checks & GEN_FLOW) != 0;
    if (cell->scanIndex >= 0)
        _cellsToCheck.Add(static_cast<std::size_t>(cell->scanIndex));
    if (!std::exchange(_checksScheduled, true))
        api->ScheduleAction(1, [this] { PerformChecks(); });
}

// The cells do not move during a pass, and a walk sees what a visit adds ahead of the present cell.
template <class Visit>
void GravityMech::ForEachCellToCheck(Visit visit) {
    GravityCell* const cells = _gravityCells.data();
    _cellsToCheck.ForEach([&](std::size_t index) { visit(cells[index]); });
}

void GravityMech::PerformChecks() {
    // Lowered first, so that a request made during the pass schedules another one. The flows are
    // then brought up to date before any fall, because the slide tests read them.
    _checksScheduled = false;
    if (std::exchange(_checkGenFlowsScheduled, false))
        ForEachCellToCheck([](GravityCell& cell) {
            if (std::exchange(cell.checkGenFlowScheduled, false))
                GeneratorFlow::CheckAtCell(cell);
        });

    if (_bigFallMech)
        ForEachCellToCheck([this](GravityCell& cell) {
            if (cell.tryBigFallFromAboveScheduled)
                TryStartBigFallAboveCell(cell);
        });

    // A flag stays up when its straight fall cannot start, which hands the cell on to the diagonal
    // walk below.
    ForEachCellToCheck([this](GravityCell& cell) {
        if (cell.tryFallFromScheduled && TryStartVertMoveProcess(&cell, cell.mainDestCell))
            cell.tryFallFromScheduled = false;
        if (cell.tryFallToScheduled && TryStartVertMoveProcess(cell.mainSrcCell, &cell))
            cell.tryFallToScheduled = false;
    });

    // What no straight fall has settled gets one diagonal attempt; the first test of each is made here, as it fails
    // most often. A cell whose flags are all down then leaves the set until a flag goes up again.
    ForEachCellToCheck([this](GravityCell& cell) {
        // These flags go down even if no slide starts, so the cell is not tried again until
        // something raises them anew. One raised during the visit keeps the cell in the set.
        if (std::exchange(cell.tryFallFromScheduled, false) && HoldsMovableTile(cell))
            TryStartDiagMoveProcessFromCell(cell);
        if (std::exchange(cell.tryFallToScheduled, false) && !cell.permFlowSourceGenerator)
            TryStartDiagMoveProcessToCell(cell);
        if (!HasChecksWaiting(cell))
            _cellsToCheck.Remove(static_cast<std::size_t>(cell.scanIndex));
    });
}

bool GravityMech::HasChecksWaiting(const GravityCell& cell) const {
    // Without big objects their flag is never read, so it keeps no cell waiting.
    return cell.tryFallFromScheduled || cell.tryFallToScheduled || cell.checkGenFlowScheduled ||
           (_bigFallMech && cell.tryBigFallFromAboveScheduled);
}

bool GravityMech::TryStartVertMoveProcess(GravityCell* from, GravityCell* to) {
    if (!from || !to || !IsOpen(*to) || !HoldsMovableTile(*from))
        return false;
    StartMoveProcessFromCellToCell(*from->boardCell->fixedTile, from, *to, api->LevelRoundPassedTime());
    return true;
}

// Straight falls skip the flow and time tests. With a stamp of 500, a slide is refused at round
// time 499 and can start at 500; `StartMoveProcessFromCellToCell` sets the stamp back to 0.
bool GravityMech::CanTakeSlide(const GravityCell& to) const {
    return !to.permFlowSourceGenerator && IsOpen(to) &&
           api->LevelRoundPassedTime() >= to.diagInFallsAllowedSinceStamp && !IsAboutToBeFedFromAbove(to);
}

GravityCell* GravityMech::ChooseSide(GravityCell* left, bool isLeftOpen, GravityCell* right, bool isRightOpen) {
    if (isLeftOpen && isRightOpen)
        return api->random.ChooseOneOf(left, right, 0.5f);
    return isLeftOpen ? left : (isRightOpen ? right : nullptr);
}

// The tests that concern only one end of a slide are made once, for both sides.
void GravityMech::TryStartDiagMoveProcessFromCell(GravityCell& from) {
    if (!HoldsMovableTile(from) || !IsFooting(from.mainDestCell))
        return;
    const auto canSlideTo = [&](const GravityCell* to) {
        // A cell that can still be fed from above takes only the top tile of the neighbouring
        // pile; a cut-off one also takes a tile from further down.
        return to && CanTakeSlide(*to) && (IsCutOffFromAbove(*to) || IsTopOfPile(from));
    };
    GravityCell* left = from.leftDiagDestCell;
    GravityCell* right = from.rightDiagDestCell;
    if (GravityCell* to = ChooseSide(left, canSlideTo(left), right, canSlideTo(right)))
        StartDiagMoveProcess(from, *to);
}

void GravityMech::TryStartDiagMoveProcessToCell(GravityCell& to) {
    if (!CanTakeSlide(to))
        return;
    const bool isCutOff = IsCutOffFromAbove(to);
    const auto canSlideFrom = [&](const GravityCell* from) {
        return from && IsFooting(from->mainDestCell) && HoldsMovableTile(*from) && (isCutOff || IsTopOfPile(*from));
    };
    GravityCell* left = to.leftDiagSrcCell;
    GravityCell* right = to.rightDiagSrcCell;
    if (GravityCell* from = ChooseSide(left, canSlideFrom(left), right, canSlideFrom(right)))
        StartDiagMoveProcess(*from, to);
}

void GravityMech::StartDiagMoveProcess(GravityCell& from, GravityCell& to) {
    if (_bigFallMech && TryPauseDiagFallForBigObj(to))
        return;
    // Keeps the tile underneath from leaving while the slide sets off from it. A footing beyond
    // disabled cells gets no such lock.
    if (from.mainDestCellIsAdj)
        api->moving.AddTemporaryFigMoveOutLockAtCell(*from.mainDestCell->boardCell, DIAG_FOOTING_CELL_LOCK_TIME);
    StartMoveProcessFromCellToCell(*from.boardCell->fixedTile, &from, to, api->LevelRoundPassedTime());
}

void GravityMech::StartOuterMoveProcess(Tile& tile, BoardCell& targetCell, int fallStartTime) {
    StartMoveProcessFromCellToCell(tile, nullptr, *targetCell.gravityCell, fallStartTime);
}

void GravityMech::StartMoveProcessFromCellToCell(Tile& tile, GravityCell* from, GravityCell& to, int fallStartTime) {
    to.diagInFallsAllowedSinceStamp = 0;
    if (from) {
        // The lock goes on before the tile comes off, so that the cell left behind does not stand
        // open in between.
        api->moving.AddTemporaryFigMoveInLockAtCell(*from->boardCell, FREE_CELL_TIMEOUT);
        api->UnfixTileFromCell(tile);
    }
    GravityMoveProcess& process = AddProcess();
    process.tile = &tile;
    process.Begin(tile.pos, from, to, fallStartTime, api->LevelRoundPassedTime());
    tile.currentGravityMoveProcess = &process;
    to.incomingGravityMoveProcess = &process;
    // These two locks last as long as the fall: the final arrival gives them back, and a prolonged
    // fall trades the cell's lock for one on the next cell.
    api->moving.AddMovingTempLockOnTile(tile);
    api->moving.AddFigMoveInTempLockAtCell(*to.boardCell);
    ScheduleArrival(process);
    if (listener)
        listener->OnGravityMoveProcessStarted(process);
}

GravityMoveProcess& GravityMech::AddProcess() {
    GravityMoveProcess& process = _processPool.GetItem();
    moveProcesses.PushBack(process);
    return process;
}

void GravityMech::RemoveProcess(GravityMoveProcess& process) {
    moveProcesses.Remove(process);
    process = {};
    _processPool.ReleaseItem(process);
}

// Each arrival gets an id of its own, so that none left over from a push or a kill can pass for a later one.
void GravityMech::ScheduleArrival(GravityMoveProcess& process) {
    process.loadId = ++_loadIdCounter;
    // The action keeps a reference to a pooled process that may since have been pushed, released
    // or reused, so it compares ids before anything else. If a push gives id 8 to a fall waiting
    // under 7, the action for 7 does nothing and the one for 8 handles the arrival.
    api->ScheduleAction(process.TimeToDest(api->LevelRoundPassedTime()), [this, &process, loadId = process.loadId] {
        if (process.loadId != loadId)
            return;
        if (process.tile)
            OnTileReachedDestCell(process);
        else
            OnBigObjReachedDestCell(process);
    });
}

void GravityMech::OnTileReachedDestCell(GravityMoveProcess& process) {
    Tile& tile = *process.tile;
    tile.Move(process.DestPoint());
    // Reported before the fall can go on, because prolonging changes the destination cell.
    ReportEndOfEntry(process);
    if (TryProlongMoveProcess(process))
        return;

    DetachTile(process);
    BoardCell& cell = *process.destCell->boardCell;
    // If the object has another id after the fixing, it is no longer the tile that fell, and its
    // lock is left alone. Both locks outlast the fixing: `OnTileMovingTempUnlocked` needs the
    // tile's cell to be set, and the cell should not open before it is filled.
    const int tileId = tile.id;
    api->FixTileInCell(tile, cell);
    if (tile.id == tileId)
        api->moving.RemoveMovingTempLockOnTile(tile);
    api->moving.RemoveFigMoveInTempLockAtCell(cell);
    RemoveProcess(process);
}

void GravityMech::ReportEndOfEntry(const GravityMoveProcess& process) {
    if (auto* generatorListener = api->generatorMech->listener; generatorListener && !process.fromCell)
        generatorListener->OnEndTileFallToGeneratorCell(*process.tile, *process.destCell->boardCell);
}

void GravityMech::DetachTile(GravityMoveProcess& process) {
    if (listener)
        listener->OnGravityMoveProcessFinished(process);
    process.tile->currentGravityMoveProcess = nullptr;
    process.destCell->incomingGravityMoveProcess = nullptr;
}

bool GravityMech::TryProlongMoveProcess(GravityMoveProcess& process) {
    const GravityCell& reached = *process.destCell;
    if (TryClearWayAhead(process)) {
        ProlongMoveProcess(process, *reached.mainDestCell);
        return true;
    }
    if (!CanGoOn(process) || !IsFooting(reached.mainDestCell))
        return false;
    // A falling tile needs a footing to turn aside, but not the cut-off or pile tests that a
    // resting one has to pass.
    const auto canSlideTo = [&](const GravityCell* to) { return to && CanTakeSlide(*to); };
    GravityCell* to = ChooseSide(reached.leftDiagDestCell, canSlideTo(reached.leftDiagDestCell),
                                 reached.rightDiagDestCell, canSlideTo(reached.rightDiagDestCell));
    if (!to)
        return false;
    ProlongMoveProcess(process, *to);
    if (listener)
        listener->OnGravityDiagProlong();
    return true;
}

// Clears the next cell by pushing on the tile that falls towards it, and that push calls back here
// for the cell beyond. With falls bound for cells 3, 4 and 5 and cell 6 free, an arrival at 3
// moves the last to 6, then the middle one to 5, and 4 is clear. If the last cannot move, the
// result is false all the way back.
bool GravityMech::TryClearWayAhead(const GravityMoveProcess& process) {
    const GravityCell* next = process.destCell->mainDestCell;
    if (!next || !CanGoOn(process))
        return false;
    GravityMoveProcess* inFront = next->incomingGravityMoveProcess;
    if (!api->moving.TestCellAllowsFigMoveIn(*next->boardCell, 0, inFront ? 1 : 0, nullptr))
        return false;
    if (inFront)
        TryPushProcessOneCellFarther(*inFront);
    return !next->incomingGravityMoveProcess;
}

void GravityMech::TryPushProcessOneCellFarther(GravityMoveProcess& process) {
    // Big objects and slides are not pushed, so they block the way.
    if (!process.tile || !process.isVertical || !TryClearWayAhead(process))
        return;
    GravityCell& from = *process.destCell;
    GravityCell& to = *from.mainDestCell;
    from.incomingGravityMoveProcess = nullptr;
    to.incomingGravityMoveProcess = &process;
    process.PushForwardToCell(to);
    ScheduleArrival(process);
    api->moving.AddFigMoveInTempLockAtCell(*to.boardCell);
    api->moving.RemoveFigMoveInTempLockAtCell(*from.boardCell);
}

void GravityMech::ProlongMoveProcess(GravityMoveProcess& process, GravityCell& to) {
    GravityCell& from = *process.destCell;
    to.incomingGravityMoveProcess = &process;
    // The next cell is claimed before the reached one is let go, and the tile keeps its moving
    // lock throughout. The arrival is scheduled after `ProlongToCell`, as its delay depends on the
    // new destination.
    api->moving.AddFigMoveInTempLockAtCell(*to.boardCell);
    from.incomingGravityMoveProcess = nullptr;
    api->moving.RemoveFigMoveInTempLockAtCell(*from.boardCell);
    process.ProlongToCell(to);
    ScheduleArrival(process);
}

Tile* GravityMech::FindTileWhichIsMovingToCell(const BoardCell& cell) const {
    const GravityMoveProcess* process = cell.gravityCell->incomingGravityMoveProcess;
    // Null also when a big object is on its way, as its process has no tile.
    return process ? process->tile : nullptr;
}

// A fall itself updates the tile's position only on arrival; call this before reading it in
// between.
void GravityMech::RefreshTilePos(Tile& tile) const {
    if (const GravityMoveProcess* process = tile.currentGravityMoveProcess)
        tile.Move(process->GetExpectedTilePosition(static_cast<float>(api->LevelRoundPassedTime())));
}

void GravityMech::MarkJetHitCellsForTileFallOut(IJetHitCellMarker& marker, const Tile& tile) {
    if (!tile.fixedCell || !tile.fixedCell->gravityCell->mainDestCell)
        return;
    BoardCell& cell = *tile.fixedCell;
    BoardCell& next = *cell.gravityCell->mainDestCell->boardCell;
    // Finds what keeps the tile from falling straight. A permanent lock on either side is marked,
    // and both if both are shut, since each has to go; the tile in the next cell is marked only
    // when neither lock is in the way. An empty next cell without a lock gets no mark.
    const bool isHeld = cell.figMoveOutPermLockCount != 0;
    const bool isBlocked = next.figMoveInPermLockCount != 0;
    if (!isHeld && !isBlocked && next.fixedTile)
        next.fixedTile->owner->MarkJetHitCellsForOwnTileRemovalFromCell(marker, *next.fixedTile, next);
    if (isBlocked)
        api->MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(marker, next);
    if (isHeld)
        api->MarkJetHitCellsForFigMoveOutPermLockRemovalAtCell(marker, cell);
}

} // namespace tallowby::match3
