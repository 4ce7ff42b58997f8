/*
 * Carries out swaps as timed processes and lists the swaps that are possible. A swap starts with a
 * forward leg, during which both tiles are off the board. When it ends, the tiles are fixed
 * quietly and the reactors are asked: a reaction spends the turn, otherwise a second leg brings
 * the tiles back. Cell locks last for the whole process, but the input lock and the turn
 * reservation only for the forward leg. The same validity check serves the player's swaps, the
 * search for a remaining move and the hints.
 */
#include "match3/rules/swap/SwapMech.h"

#include <algorithm>
#include <utility>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/TurnHint.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/match/MatchHints.h"
#include "match3/rules/swap/ISwapReactMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

void SwapMech::Load(const BaseLevel&) {
    _reactMechs = api->GetMechsOfType<ISwapReactMech>();
    Lists::SortBy(_reactMechs, &ISwapReactMech::SwapReactOrder);
}

// An empty cell passes too, since a tile may be swapped into it.
bool SwapMech::CanSwapAt(const BoardCell& cell) const {
    return cell.isEnabled && !cell.HasFigMoveInLock() && !cell.HasFigMoveOutLock() &&
           (!cell.fixedTile || cell.fixedTile->movingTempLockCount == 0) &&
           api->turnMech->IsTurnActionAllowedAtCell(cell);
}

// Only the starting cell must hold a tile. A neighbour without one gives a swap whose `slaveTile`
// is null.
std::optional<PossibleSwapInfo> SwapMech::CheckSwapAllowed(BoardCell& fromCell, GridDir dir) const {
    BoardCell* toCell = fromCell.GetAdjCell(dir);
    if (!fromCell.fixedTile || !toCell || !CanSwapAt(fromCell) || !CanSwapAt(*toCell))
        return std::nullopt;
    return PossibleSwapInfo{&fromCell, toCell, dir, fromCell.fixedTile, toCell->fixedTile};
}

bool SwapMech::TryTriggerSwap(BoardCell& fromCell, GridDir dir) {
    const auto swap = CheckSwapAllowed(fromCell, dir);
    if (!swap)
        return false;
    // The reservation and the input lock are released in `OnForwardSwapFinished`, the cell locks
    // in `EndProcess`.
    api->turnMech->ReserveTurn();
    api->inputMech->AddLockCount();
    api->moving.AddFigMoveInOutTempLockAtCell(fromCell);
    api->moving.AddFigMoveInOutTempLockAtCell(*swap->toCell);

    SwapProcess& process = *processes.emplace_back(&_processPool.GetItem());
    // Pool items are reused; assigning the whole struct also resets the fields not listed here.
    // The scheduled actions keep a reference to the item, so it must not be released before the
    // last leg has ended.
    process = {&fromCell, swap->toCell, swap->leadTile, swap->slaveTile};
    StartLeg(process, false);
    api->ScheduleAction(SWAP_DURATION, [this, &process] { OnForwardSwapFinished(process); });
    return true;
}

// A tile killed during the forward leg is null here, and the other one makes the way back alone.
void SwapMech::StartLeg(SwapProcess& process, bool isBackSwap) {
    for (Tile* tile : {process.leadTile, process.slaveTile})
        if (tile)
            api->UnfixTileFromCell(*tile);
    process.startTime = api->LevelRoundPassedTime();
    process.duration = SWAP_DURATION;
    process.isBackSwap = isBackSwap;
    process.isDone = false;
    if (listener)
        listener->OnSwapProcessStarted(process, isBackSwap);
}

void SwapMech::FinishLeg(SwapProcess& process, bool suppressReactions) {
    if (listener)
        listener->OnSwapProcessFinished(process);
    // Set before the tiles are fixed, so that a kill caused by landing is no longer announced as
    // the loss of a tile in flight.
    process.isDone = true;
    if (process.leadTile)
        api->FixTileInCell(*process.leadTile, *process.toCell, suppressReactions);
    // Fixing the lead tile with reactions may kill this one, which is why the pointer is tested
    // only now.
    if (process.slaveTile)
        api->FixTileInCell(*process.slaveTile, *process.fromCell, suppressReactions);
}

void SwapMech::OnForwardSwapFinished(SwapProcess& process) {
    api->turnMech->UnreserveTurn();
    api->inputMech->RemoveLockCount();
    // Gravity and automatic matches must not act before the swap reactors have decided.
    FinishLeg(process, /*suppressReactions=*/true);

    // If both tiles are gone there is nothing to bring back, and the swap counts as kept even
    // without a reaction.
    if (!AskReactors(process) && (process.leadTile || process.slaveTile)) {
        // With the cells exchanged, `FinishLeg` can treat the way back like a forward leg.
        std::swap(process.fromCell, process.toCell);
        StartLeg(process, true);
        api->ScheduleAction(SWAP_DURATION, [this, &process] { OnBackSwapFinished(process); });
        return;
    }
    // Makes up for the reactions suppressed above. It goes by what the cells hold now, because the
    // reactors may have killed the swapped tiles.
    for (BoardCell* cell : {process.toCell, process.fromCell})
        if (cell->fixedTile)
            api->ReDispatchFixTileInCell(*cell->fixedTile, *cell);
    api->turnMech->SpendTurn();
    EndProcess(process);
}

// Each tile is offered to the reactors in order until one accepts it. A reaction to the lead tile
// does not end the search for the slave tile, so two different rules can act on one swap.
bool SwapMech::AskReactors(const SwapProcess& process) {
    bool leadReacted = false;
    bool slaveReacted = false;
    // Any reaction may kill either tile, so they are read from the process each time.
    for (ISwapReactMech* mech : _reactMechs) {
        if (!leadReacted && process.leadTile)
            leadReacted = mech->ReactOnSwappedTile(*process.leadTile, *process.toCell, process.slaveTile);
        if (!slaveReacted && process.slaveTile)
            slaveReacted = mech->ReactOnSwappedTile(*process.slaveTile, *process.fromCell, process.leadTile);
    }
    return leadReacted || slaveReacted;
}

// The tiles are home again, so they land with normal reactions and no turn is spent.
void SwapMech::OnBackSwapFinished(SwapProcess& process) {
    FinishLeg(process, /*suppressReactions=*/false);
    EndProcess(process);
}

void SwapMech::EndProcess(SwapProcess& process) {
    Lists::Remove(processes, &process);
    api->moving.RemoveFigMoveInTempLockAtCell(*process.fromCell);
    api->moving.RemoveFigMoveInTempLockAtCell(*process.toCell);
    api->moving.RemoveFigMoveOutTempLockAtCell(*process.fromCell);
    api->moving.RemoveFigMoveOutTempLockAtCell(*process.toCell);
    // Must come last: the cells are read from the process until here, and the pool may hand the
    // item to the next swap.
    _processPool.ReleaseItem(process);
}

// Clears the pointer in the process so that later steps skip the dead tile. The search stops at
// the first match, as a tile takes part in one swap at a time.
void SwapMech::OnBeforeTileKill(Tile& tileToKill, bool) {
    for (SwapProcess* process : processes) {
        if (process->leadTile != &tileToKill && process->slaveTile != &tileToKill)
            continue;
        (process->leadTile == &tileToKill ? process->leadTile : process->slaveTile) = nullptr;
        if (!process->isDone && listener)
            listener->OnSwapProcessTileKilled(*process);
        return;
    }
}

// Refills the shared list, so earlier results are lost. Two neighbouring tiles appear twice, once
// with each of them as the lead.
template <class Accept>
void SwapMech::CollectPossibleSwaps(const std::vector<BoardCell*>& cells, Accept accept) {
    _possibleSwapInfos.clear();
    for (BoardCell* cell : cells)
        for (GridDir dir : GridDir::MAIN_4_DIRS)
            if (const auto swap = CheckSwapAllowed(*cell, dir); swap && accept(*swap))
                _possibleSwapInfos.push_back(*swap);
}

bool SwapMech::PrepareForCheckHasAnyTurnActionOnField(const std::vector<BoardCell*>& targetCells) {
    // The mark makes the test for membership in `targetCells` cheap. It lives on the cells
    // themselves and has to return to 0 before anyone else uses it.
    for (BoardCell* cell : targetCells)
        cell->swapMark = 1;
    CollectPossibleSwaps(targetCells, [](const PossibleSwapInfo& swap) { return swap.toCell->swapMark == 1; });
    for (BoardCell* cell : targetCells)
        cell->swapMark = 0;
    // Stops at the first mech that answers true, leaving later ones unprepared. Cleanup still
    // visits them all, so it must cope with that.
    return std::ranges::any_of(_reactMechs, [&](ISwapReactMech* mech) {
        return mech->PrepareForCheckHasAnySwapReactionOnField(_possibleSwapInfos, targetCells);
    });
}

bool SwapMech::CheckHasAnyColorDependentTurnActionOnField() const {
    return std::ranges::any_of(_reactMechs, &ISwapReactMech::CheckHasAnyColorDependentSwapReactionOnField);
}

void SwapMech::CleanupAfterCheckHasAnyTurnActionOnField() {
    for (ISwapReactMech* mech : _reactMechs)
        mech->CleanupAfterCheckHasAnySwapReactionOnField();
}

void SwapMech::GetTurnHints(std::vector<TurnHint>& outputList) {
    CollectPossibleSwaps(api->EnabledBoardCells(), [](const PossibleSwapInfo& swap) {
        const Tile& lead = *swap.leadTile;
        const Tile* slave = swap.slaveTile;
        if (!lead.BelongsTo(MechId::SIMPLE_TILE) || lead.colorLockCount != 0)
            return false;
        // Exchanging colours 2 and 2 would leave the pattern as it was, so only a pair such as 2
        // and 3 passes. An empty cell or another kind of tile passes too, except a boost tile.
        return !slave || (slave->BelongsTo(MechId::SIMPLE_TILE) ? slave->colorId != lead.colorId
                                                                : !slave->BelongsTo(MechId::BOOST_TILE));
    });
    MatchHints::GetTurnHints(_possibleSwapInfos, outputList);
}

} // namespace tallowby::match3
