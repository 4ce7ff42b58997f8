/*
 * Checks a settled board for a possible move and, when there is none, rearranges its tiles.
 * Colours are first permuted among the tiles in place as a trial. The pattern that works is then
 * stored in the cells, the tiles get their own colours back, and each one goes to a cell that
 * wants its colour. `_shuffledTileInfos` carries the tiles through these steps, while
 * `shuffleSrcColorId` and `shuffleDestColorId` are scratch fields on the cells that are back at 0
 * afterwards.
 */
#include "match3/rules/shuffle/ShuffleMech.h"

#include <cstddef>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/match/MatchMech.h"
#include "match3/rules/match/MatchMechFieldChecker.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

namespace {

// Cells within this band around the best distance so far count as equally near.
constexpr float FARTHER_TOLERANCE = 0.5f;
constexpr float NEARER_TOLERANCE = 1.5f;

bool KeepsColor(const BoardCell& cell) {
    return cell.shuffleSrcColorId == cell.shuffleDestColorId;
}

} // namespace

// True means that a shuffle was called for, even if no arrangement was found.
bool ShuffleMech::TryMakeShuffle(bool forcedForDebug) {
    if (!api->IsSystemStable() || api->goalMech->TestAllRoundGoalsCompleted() ||
        (api->tutorialMech && api->tutorialMech->IsPlaying()))
        return false;

    // The prepared state has to last through `MakeShuffle`, because the attempts in
    // `TryFindColoring` query it again after repainting the tiles.
    api->PrepareForCheckHasAnyTurnActionOnField(api->EnabledBoardCells());
    const bool isNeeded = forcedForDebug || !api->CheckHasAnyTurnActionOnField();
    const bool hasFailed = isNeeded && !MakeShuffle();
    api->CleanupAfterCheckHasAnyTurnActionOnField();
    // After a success the action scheduled by `MoveTiles` reports the end. A failure schedules
    // nothing, so it is reported here.
    if (hasFailed) {
        ReportDone();
        if (!forcedForDebug)
            api->finishMech->FinishWithReason(FinishReason::Fail);
    }
    return isNeeded;
}

bool ShuffleMech::MakeShuffle() {
    ++_shuffleCount;
    if (listener)
        listener->OnShuffleStart();

    const bool isFound = TryFindColoring(DetectTilesToPaint());
    // The tiles still wear the colours of the last attempt, so these are saved as the cells'
    // wanted colours before the old ones are restored.
    for (const ShuffledTileInfo& info : _shuffledTileInfos) {
        info.srcCell->shuffleDestColorId = isFound ? info.tile->colorId : 0;
        info.tile->ChangeColorSilently(info.srcCell->shuffleSrcColorId);
    }
    if (isFound)
        MoveTiles();
    for (const ShuffledTileInfo& info : _shuffledTileInfos)
        info.srcCell->shuffleSrcColorId = 0;
    return isFound;
}

std::vector<int> ShuffleMech::DetectTilesToPaint() {
    std::vector<int> colorIds;
    for (Tile* tile : api->BoardTiles()) {
        BoardCell* cell = tile->fixedCell;
        if (tile->isColorType && cell && cell->isEnabled && api->turnMech->IsTurnActionAllowedAtCell(*cell)) {
            _shuffledTileInfos.push_back({tile, cell});
            colorIds.push_back(tile->colorId);
            cell->shuffleSrcColorId = tile->colorId;
        }
    }
    // The colours are already collected, so this only varies which tile gets to choose its cell
    // first in `MoveTiles`.
    api->random.ShuffleList(_shuffledTileInfos);
    return colorIds;
}

bool ShuffleMech::TryFindColoring(std::vector<int> colorIds) {
    MatchMechFieldChecker& checker = api->matchMech->fieldChecker;
    checker.PrepareForCheckHasAnyMatchOnField(api->EnabledBoardCells());
    bool isFound = false;
    for (int attempt = 0; attempt < MAX_ATTEMPTS && !isFound; ++attempt) {
        api->random.ShuffleList(colorIds);
        for (std::size_t i = 0; i < colorIds.size(); ++i)
            _shuffledTileInfos[i].tile->ChangeColorSilently(colorIds[i]);
        // Both lists have the same length and the colours are only permuted, so the number of
        // tiles of each colour never changes.
        isFound = !checker.CheckHasAnyMatchOnField() && api->CheckHasAnyTurnActionOnField();
    }
    checker.CleanupAfterCheckHasAnyMatchOnField();
    return isFound;
}

void ShuffleMech::MoveTiles() {
    api->inputMech->AddLockCount();
    // All tiles leave before the first one lands, since the destinations are these same source
    // cells.
    for (const ShuffledTileInfo& info : _shuffledTileInfos) {
        api->moving.AddFigMoveInTempLockAtCell(*info.srcCell);
        api->UnfixTileFromCell(*info.tile);
    }
    for (ShuffledTileInfo& info : _shuffledTileInfos) {
        info.destCell = &ChooseDestCellForTile(*info.tile, *info.srcCell);
        api->FixTileInCell(*info.tile, *info.destCell, /*suppressReactions=*/true);
        if (listener)
            listener->OnShuffleMoveTile(*info.tile, *info.srcCell, *info.destCell);
    }
    for (const ShuffledTileInfo& info : _shuffledTileInfos)
        api->moving.RemoveFigMoveInTempLockAtCell(*info.srcCell);
    api->ScheduleAction(DURATION, [this] {
        ReportDone();
        api->inputMech->RemoveLockCount();
    });
}

// A tile stays put only when no other cell needs its colour. It prefers cells that keep their colour, then near ones.
BoardCell& ShuffleMech::ChooseDestCellForTile(const Tile& tile, const BoardCell& srcCell) {
    std::vector<BoardCell*> best;
    float bestDist = 0;
    for (BoardCell* cell : api->EnabledBoardCells()) {
        if (cell->shuffleDestColorId != tile.colorId)
            continue;
        const float dist = (cell->pos - srcCell.pos).EuclideanMagnitude();
        // The tile's own cell is only a placeholder: any other cell that wants the colour replaces
        // it, whatever the distance.
        if (!best.empty() && best.front() != &srcCell) {
            const bool isSameKind = KeepsColor(*cell) == KeepsColor(*best.front());
            if (cell == &srcCell || (isSameKind ? dist > bestDist + FARTHER_TOLERANCE : !KeepsColor(*cell)))
                continue;
            // `bestDist` stays that of the cell which started the list. With 3.0, a cell of the
            // same kind at 3.4 or 1.5 joins, one at 3.6 is skipped and one at 1.4 starts a new
            // list.
            if (isSameKind && dist >= bestDist - NEARER_TOLERANCE) {
                best.push_back(cell);
                continue;
            }
        }
        best = {cell};
        bestDist = dist;
    }
    if (best.empty())
        Raise("something wrong!");
    BoardCell& chosen = *(best.size() == 1 ? best.front() : api->random.ChooseFromList(best));
    // Uses up the cell's demand so that no second tile picks it. As many cells want a colour as
    // there are tiles of it, which leaves one for each tile.
    chosen.shuffleDestColorId = 0;
    return chosen;
}

void ShuffleMech::ReportDone() {
    if (listener)
        listener->OnShuffleDone();
    // Cleared after the callback, so the listener can still enumerate the tiles.
    _shuffledTileInfos.clear();
}

} // namespace tallowby::match3
