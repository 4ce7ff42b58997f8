/*
 * Turns a tile that was swapped in or has landed into a match: detect, perhaps wait, hit the
 * cells, place a booster. Every path goes through `DetectAndPerformMatch`, which fills the single
 * `_detectionData` record that `PerformMatch` and its helpers then read. `_detectionIsInUse`
 * guards that record until the match is over, and rechecks asked for meanwhile queue up and run
 * afterwards. Automatic matches may be put off by `TryDeferMatch`, which leaves a note of their
 * size and a timer that detects again.
 */
#include "match3/rules/match/MatchMech.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

void MatchMech::Load(const BaseLevel&) {
    _matchWeakHitAffectMechs = api->GetMechsOfType<IMatchWeakHitAffectMech>();
    // No list of the cascades grows past the board's cells.
    const std::size_t cellCount = api->BoardCells().size();
    _detectionData.Reserve(cellCount);
    _deferredMatches.reserve(cellCount);
    _scheduledCellsForRecheck.reserve(cellCount);
}

// Hits sent by `PerformMatch` can lead back here while it still reads the record, so the cell is
// queued instead of being detected at once.
void MatchMech::RecheckMatchAtCell(BoardCell& cell) {
    if (_detectionIsInUse)
        _scheduledCellsForRecheck.push_back(&cell);
    else
        TryDetectMatchAtCell(cell, true);
}

void MatchMech::OnTileFixedInCell(Tile&, BoardCell& fixedCell) {
    if (!_ignoreOnTileFixedInCell)
        TryDetectMatchAtCell(fixedCell, true);
}

// A swap is not automatic, so its match is never deferred and the result is known on return.
bool MatchMech::ReactOnSwappedTile(Tile&, BoardCell& fixedCell, Tile*) {
    return TryDetectMatchAtCell(fixedCell, false);
}

bool MatchMech::PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                         const std::vector<BoardCell*>& targetCells) {
    fieldChecker.PrepareForCheckHasAnySwapReactionOnField(possibleSwapInfos, targetCells);
    return false;
}

bool MatchMech::CheckHasAnyColorDependentSwapReactionOnField() const {
    return fieldChecker.CheckHasAnyColorDependentSwapReactionOnField();
}

void MatchMech::CleanupAfterCheckHasAnySwapReactionOnField() {
    fieldChecker.CleanupAfterCheckHasAnySwapReactionOnField();
}

// The result speaks for `origin` only, not for the queued cells. A nested call that ends early for
// want of a colour finds the flag still set and leaves the queue to the outer call.
bool MatchMech::TryDetectMatchAtCell(BoardCell& origin, bool automatic) {
    const bool matched = DetectAndPerformMatch(origin, automatic);
    while (!_detectionIsInUse && !_scheduledCellsForRecheck.empty()) {
        BoardCell& cell = *_scheduledCellsForRecheck.front();
        // Taken off before it is handled, since its match may queue more cells. `cell` refers to
        // the board's cell, not to the list's slot, so it outlasts the erase.
        _scheduledCellsForRecheck.erase(_scheduledCellsForRecheck.begin());
        DetectAndPerformMatch(cell, true);
    }
    return matched;
}

bool MatchMech::DetectAndPerformMatch(BoardCell& origin, bool automatic) {
    // Taken before the early return, so that a note does not linger when the tile has gone or lost
    // its colour during the wait.
    const std::size_t cellCountWhenDeferred = TakeDeferredCellCount(origin);
    const int colorId = MatchableColorAt(&origin);
    if (colorId == 0 || api->IsColorLocked(colorId))
        return false;
    if (std::exchange(_detectionIsInUse, true))
        Raise("Detection data is already in use");

    _detectionData.DetectMatches(origin, automatic);
    // The order of the tests matters: `TryDeferMatch` may add a note and start a timer, so it must
    // run only for an automatic detection that found something.
    const bool matched =
        _detectionData.detectedType != MatchType::Undefined && !(automatic && TryDeferMatch(cellCountWhenDeferred));
    if (matched)
        PerformMatch();
    _detectionIsInUse = false;
    return matched;
}

// Zero means that the origin has not waited. As the note goes when it is read, and a detection
// adds at most one, an origin never has two.
std::size_t MatchMech::TakeDeferredCellCount(const BoardCell& origin) {
    const auto found = std::ranges::find(_deferredMatches, &origin, &DeferredMatch::origin);
    if (found == _deferredMatches.end())
        return 0;
    const std::size_t cellCount = found->cellCount;
    _deferredMatches.erase(found);
    return cellCount;
}

// Only an empty, unlocked neighbour with a tile of the match's colour on its way counts.
bool MatchMech::TestCellHasIncomingNeighbourForMatch(BoardCell& cell) const {
    return std::ranges::any_of(cell.EnumerateAdjCells(), [this](const BoardCell* side) {
        if (side->fixedTile || side->matchingLockCount != 0)
            return false;
        const Tile* incoming = api->gravityMech->FindTileWhichIsMovingToCell(*side);
        return incoming && incoming->hasColor && incoming->colorId == _detectionData.colorId;
    });
}

bool MatchMech::TryDeferMatch(std::size_t cellCountWhenDeferred) {
    const auto& cells = _detectionData.involvedCells;
    if (std::ranges::none_of(cells, [this](BoardCell* cell) { return TestCellHasIncomingNeighbourForMatch(*cell); }))
        return false;
    // If a group of four waits and a detection finds three cells that include its origin, 4 > 3
    // leaves them to the waiting group's timer, with no second note. Equal sizes do not count as
    // bigger.
    const auto isBiggerWaiting = [&](const DeferredMatch& other) {
        return other.cellCount > cells.size() && Lists::Contains(cells, other.origin);
    };
    if (std::ranges::any_of(_deferredMatches, isBiggerWaiting))
        return true;
    // A group that has not grown while it waited waits no longer.
    if (cellCountWhenDeferred >= cells.size())
        return false;

    // With no earlier note the count is 0, so the first wait is always granted. A group noted at 3
    // that comes back with 4 waits again; if it comes back with 4 once more, it is performed. The
    // pointer is copied because the record may describe another match when the timer fires.
    BoardCell* origin = _detectionData.originCell;
    _deferredMatches.push_back({origin, cells.size()});
    api->ScheduleAction(MATCH_DELAY_TIME, [this, origin] { TryDetectMatchAtCell(*origin, true); });
    return true;
}

void MatchMech::PerformMatch() {
    const auto& cells = _detectionData.involvedCells;
    // Locked before the hits, which can empty these cells.
    for (BoardCell* cell : cells)
        api->moving.AddTemporaryFigMoveInOutLockAtCell(*cell, INVOLVED_CELLS_LOCK_TIMEOUT);
    if (api->hasWeakSenseMechs) {
        api->moving.AddFigMoveInOutTempLockAtCells(_detectionData.GetAdjacentCells());
        // Asked before the strong hits, which may remove the element that objects.
        for (BoardCell* cell : cells)
            cell->matchMark = std::ranges::all_of(
                _matchWeakHitAffectMechs, [cell](const auto* mech) { return mech->AllowsMatchWeakHitFromCell(*cell); });
    }
    if (listener)
        listener->OnMatch(_detectionData);

    // The strong hits and the later weak ones share this one source.
    const HitSource source = api->hitMech->NewHitSource();
    for (BoardCell* cell : cells)
        api->hitMech->HitCell(*cell, source, HitStrength::Strong, _detectionData.colorId);

    // Chosen after the strong hits, because only a cell that they emptied can take the booster.
    if (BoardCell* spawnCell = ChooseBoostTileSpawnCell())
        SpawnBoostTile(*spawnCell);
    else if (listener)
        listener->OnMatchTriedToGenerateBoostTile(nullptr, nullptr);

    if (api->hasWeakSenseMechs) {
        SendWeakHits(source);
        api->moving.RemoveFigMoveInOutTempLockAtCells(_detectionData.GetAdjacentCells());
    }
    if (listener)
        listener->OnMatchEnded();
}

// `matchMark` is 1 on a matched cell that may send weak hits, and on a neighbour that has had its one hit.
void MatchMech::SendWeakHits(HitSource source) {
    const auto& adjCells = _detectionData.GetAdjacentCells();
    for (BoardCell* cell : _detectionData.involvedCells) {
        // Reading the mark also resets it, so the matched cells end at 0 whether or not they may
        // send hits.
        if (std::exchange(cell->matchMark, 0) != 1)
            continue;
        for (BoardCell* side : adjCells) {
            // A neighbour that touches two matched cells is hit for the first and skipped for the
            // second. This relies on the neighbours' marks being 0 at the start.
            if (side->matchMark != 1 && side->pos.IsAdjTo(cell->pos)) {
                api->hitMech->HitCell(*side, source, HitStrength::Weak, _detectionData.colorId);
                side->matchMark = 1;
            }
        }
    }
    for (BoardCell* side : adjCells)
        side->matchMark = 0;
}

// The emptied cell nearest to the origin, which is normally the origin itself.
BoardCell* MatchMech::ChooseBoostTileSpawnCell() const {
    if (_detectionData.detectedType == MatchType::Row3)
        return nullptr;
    const auto distance = [this](const BoardCell* cell) {
        return (cell->pos - _detectionData.originCell->pos).ManhattanMagnitude();
    };
    BoardCell* best = nullptr;
    // The strict comparison keeps the earlier cell on a tie, so of two cells at distance 1 the one
    // hit first wins.
    for (BoardCell* cell : _detectionData.involvedCells)
        if (!cell->fixedTile && api->IsTileSpawnOrReplaceAllowedAtCell(*cell) &&
            (!best || distance(cell) < distance(best)))
            best = cell;
    return best;
}

void MatchMech::SpawnBoostTile(BoardCell& spawnCell) {
    // Cells two or more rows past the booster open one after another, so that the gathering can be seen.
    constexpr int FAR_CELL_LOCK_BASE = 270;
    // Two rows past the booster gives 270 + 80 * 2 = 430 ms, three rows 510 ms. Nearer cells get
    // no further lock here, except the spawn cell.
    constexpr int FAR_CELL_LOCK_PER_ROW = 80;
    for (BoardCell* cell : _detectionData.involvedCells)
        if (const int rows = GridCell::CompareInDir(cell->pos, spawnCell.pos, api->gravityMech->Dir()); rows >= 2)
            api->moving.AddTemporaryFigMoveInOutLockAtCell(*cell, FAR_CELL_LOCK_BASE + FAR_CELL_LOCK_PER_ROW * rows);
    api->moving.AddTemporaryFigMoveInOutLockAtCell(spawnCell, BOOST_SPAWN_CELL_LOCK_TIMEOUT);

    BoostTile& tile =
        api->boostTileMech->CreateTileForMatch(_detectionData.detectedType, _detectionData.detectedOrient);
    if (listener)
        listener->OnMatchTriedToGenerateBoostTile(&tile, &spawnCell);

    tile.tapActionLocked = true;
    api->hitMech->AddTileHitLock(tile);
    // The id is copied now and compared when the timer fires: if the object carries another id by
    // then, the locks are no longer this booster's and stay untouched. The object itself must
    // still exist at that time.
    api->ScheduleAction(BONUS_TILE_HIT_PROTECTION_TIMEOUT, [this, &tile, tileId = tile.id] {
        if (tile.id != tileId)
            return;
        tile.tapActionLocked = false;
        api->hitMech->RemoveTileHitLock(tile);
    });

    // The record is still in use here, so a landing reported during `PlaceTile` must not start a
    // detection.
    _ignoreOnTileFixedInCell = true;
    api->boostTileMech->PlaceTile(tile, spawnCell);
    _ignoreOnTileFixedInCell = false;
}

} // namespace tallowby::match3
