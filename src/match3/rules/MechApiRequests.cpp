/*
 * Answers requests about moves, hints, booster places and jet targets by asking the mechs in turn
 * and combining their replies. A player's move passes one common gate before the combo, swap or
 * booster mech may start it. The debug actions change the round directly and hold an instability
 * where several changes must appear as one. The check for a remaining move is the exception to the
 * stateless style: its preparation stores a flag that the later checks read.
 */
#include <fmt/format.h>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/TurnHint.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/match/MatchHints.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

// The half of `MechApi` that keeps no state of its own but passes requests on to the mechs.

bool MechApi::AllowsMoves() const {
    return turnMech->AllowsTurnActions() && !goalMech->TestAllRoundGoalsCompleted();
}

// The common gate for swipes and taps. Null means that no moves are allowed now, that the position
// has no cell, or that the turn mech refuses this cell.
BoardCell* MechApi::FindCellOpenToTurnActions(GridCell pos) const {
    BoardCell* cell = AllowsMoves() ? GetBoardCell(pos) : nullptr;
    return cell && turnMech->IsTurnActionAllowedAtCell(*cell) ? cell : nullptr;
}

bool MechApi::TryPerformSwipeFromCellAction(GridCell fromPos, GridDir dir) {
    // A direction that is not a main one is an error of the caller and raises, whereas a move that
    // is merely not allowed returns false.
    if (!dir.IsMain())
        throw M3Exception("api", fmt::format("invalid swipe dir: {}", dir.Name()));
    BoardCell* fromCell = FindCellOpenToTurnActions(fromPos);
    // The tutorial, where there is one, judges the swipe by both positions, the start and its
    // neighbour.
    if (!fromCell || (tutorialMech && !tutorialMech->TestAllowsNearbyPosAction(fromPos, fromPos.GetAdjCell(dir))))
        return false;
    // A combo has precedence: the swap is tried only when no combo has started.
    return comboMech->TryTriggerCombo(*fromCell, dir) || swapMech->TryTriggerSwap(*fromCell, dir);
}

bool MechApi::TryPerformTapCellAction(GridCell tapPos) {
    BoardCell* cell = FindCellOpenToTurnActions(tapPos);
    return cell && boostTileMech->TryTriggerTileAtCellByTap(*cell);
}

bool MechApi::IsQuitActionAllowed() const {
    // The finish mech is null before loading and after clearing, and the answer is then no.
    // QuitRound makes no such test, so ask here first.
    return finishMech && finishMech->IsQuitAllowed();
}

void MechApi::QuitRound() {
    finishMech->DoQuit();
}

bool MechApi::IsDebugFinishAllowed() const {
    // The round must be at rest and still undecided, with turns left and goals open.
    return IsSystemStable() && !turnMech->TurnsCountBalance().IsComplete() && !goalMech->TestAllRoundGoalsCompleted();
}

bool MechApi::TryForceWinForDebug() {
    if (!IsDebugFinishAllowed())
        return false;
    // Held across both changes, so that the reactors cannot run between them and see the turns
    // reduced but the goals still open. Letting go below runs the stabilisation pass at once,
    // unless tasks have been queued meanwhile.
    AddSystemInstability();
    turnMech->ReduceTurnCountForDebug();
    goalMech->ForceAllGoalsCompleteForDebug();
    RemoveSystemInstability();
    return true;
}

bool MechApi::TryForceLoseForDebug() {
    // In a timed level the time mech decides alone, and the conditions below are not consulted.
    if (timeMech)
        return timeMech->TryForceLoseForDebug();
    if (!IsDebugFinishAllowed())
        return false;
    turnMech->SpendAllTurnsForDebug();
    return true;
}

bool MechApi::TrySpawnBoostTileForDebug(GridCell targetPos, BoostTileType type, GridOrient orient) {
    BoardCell* cell = GetBoardCell(targetPos);
    // A tile on its way in would overwrite the booster, and one that is held still belongs to a colour bomb.
    if (!cell || !cell->isEnabled || cell->HasFigMoveInLock())
        return false;
    Tile* oldTile = cell->fixedTile;
    if (oldTile && (oldTile->movingTempLockCount != 0 ||
                    !(oldTile->BelongsTo(MechId::SIMPLE_TILE) || oldTile->BelongsTo(MechId::BOOST_TILE))))
        return false;

    AddSystemInstability();
    // Killing the old tile tells the moving mechs at once that the cell is empty. The locks are
    // there to keep them from filling it before the booster is in place.
    moving.AddFigMoveInOutTempLockAtCell(*cell);
    if (oldTile)
        KillTile(*oldTile, true);
    boostTileMech->PlaceTile(boostTileMech->CreateTile(type, orient), *cell);
    // The booster is already in the cell when the movers hear that it is unlocked.
    moving.RemoveFigMoveInOutTempLockAtCell(*cell);
    RemoveSystemInstability();
    return true;
}

void MechApi::PrepareForCheckHasAnyTurnActionOnField(const std::vector<BoardCell*>& targetCells) {
    // Taps and combos do not depend on the tiles' colours, so one found here settles the question
    // for every later check. The terms are tried in order, and the swap mech is prepared only if
    // the first two find nothing.
    _colorIndependentTurnActionsFound = boostTileMech->HasAnyTapActionOnField(targetCells) ||
                                        comboMech->HasAnyComboOnField(targetCells) ||
                                        swapMech->PrepareForCheckHasAnyTurnActionOnField(targetCells);
}

bool MechApi::CheckHasAnyTurnActionOnField() const {
    // The swap mech is asked only when the flag is false, and in that case its preparation has
    // been run.
    return _colorIndependentTurnActionsFound || swapMech->CheckHasAnyColorDependentTurnActionOnField();
}

void MechApi::CleanupAfterCheckHasAnyTurnActionOnField() {
    // Called whether or not the swap mech was prepared, since a tap or a combo may have made that
    // needless.
    swapMech->CleanupAfterCheckHasAnyTurnActionOnField();
}

void MechApi::GetTurnHints(std::vector<TurnHint>& outputList) {
    // Tested before the list is cleared, so a refused call leaves the caller's list as it was.
    if (!IsSystemStable())
        throw M3Exception("api", "Can't get turn hints while system unstable!");
    outputList.clear();
    comboMech->GetTurnHints(outputList);
    swapMech->GetTurnHints(outputList);
}

void MechApi::GetTurnHintDetails(const TurnHint& targetHint, TurnHintDetails& outputDetails) const {
    outputDetails.swapFromCell = targetHint.swapFromCell;
    outputDetails.swapDir = targetHint.swapDir;
    outputDetails.swapToCell = targetHint.swapFromCell->GetAdjCell(targetHint.swapDir);
    // The details object may be reused, so cells from an earlier hint are dropped first.
    outputDetails.formCells.clear();
    if (targetHint.type == TurnHintType::Combo)
        outputDetails.formCells = {outputDetails.swapFromCell, outputDetails.swapToCell};
    else
        MatchHints::GetTurnHintDetails(outputDetails);
}

BoardCell* MechApi::TryFindCellToSpawnSomething(const std::vector<BoardCell*>* exceptCells,
                                                const std::vector<BoardCell*>* allowedOnlyCells,
                                                bool fixedTileRequired) {
    std::vector<BoardCell*> candidates;
    for (BoardCell* cell : EnabledBoardCells()) {
        // A cell with any other kind of tile is ruled out even when no tile is required; an empty
        // cell qualifies only then.
        const bool isReplaceable =
            cell->fixedTile ? cell->fixedTile->BelongsTo(MechId::SIMPLE_TILE) : !fixedTileRequired;
        // The exceptions win over the allowed cells: with A excepted and A and B allowed, only B
        // remains. A null allowed list permits every cell, an empty one none.
        const bool isAllowed = !(exceptCells && Lists::Contains(*exceptCells, cell)) &&
                               (!allowedOnlyCells || Lists::Contains(*allowedOnlyCells, cell));
        if (isReplaceable && isAllowed && IsTileSpawnOrReplaceAllowedAtCell(*cell) && TestTileSlotIsVisible(*cell))
            candidates.push_back(cell);
    }
    return candidates.empty() ? nullptr : random.ChooseFromList(candidates);
}

void MechApi::MarkJetHitCellsForVisibleTileGenerationOrProbableSearch(IJetHitCellMarker& marker,
                                                                      IJetHitCellMarker& searchMarker,
                                                                      ExpectedTiles expected, bool bubbleExpected) {
    for (auto* mech : _tileGeneratingMechs)
        mech->MarkJetHitCellsForVisibleTileGeneration(marker, expected);
    // Mere chances go to the search marker, here and in the loop below, which keeps them apart
    // from the visible generation marked above.
    MarkJetHitCellsForProbableTileSlotUnhides(searchMarker);
    for (auto* mech : _tileGeneratingMechs)
        mech->MarkJetHitCellsForPossibleTileGeneration(searchMarker, expected, bubbleExpected);
}

void MechApi::MarkJetHitCellsForProbableTileSlotUnhides(IJetHitCellMarker& searchMarker) {
    for (auto* mech : _hidingMechs)
        mech->MarkJetHitCellsForPossibleTileSlotUnhides(searchMarker);
}

void MechApi::MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) {
    for (auto* mech : _hinderingMechs)
        mech->MarkJetHitCellsForHindranceRemoval(marker);
}

void MechApi::MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(IJetHitCellMarker& marker, BoardCell& targetCell) {
    // The cell stores only a count of its locks, not their holders, so every hindering mech is
    // asked about it.
    for (auto* mech : _hinderingMechs)
        mech->MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(marker, targetCell);
}

void MechApi::MarkJetHitCellsForFigMoveOutPermLockRemovalAtCell(IJetHitCellMarker& marker, BoardCell& targetCell) {
    for (auto* mech : _hinderingMechs)
        mech->MarkJetHitCellsForFigMoveOutPermLockRemovalAtCell(marker, targetCell);
}

} // namespace tallowby::match3
