/*
 * Keeps the board's tile links and the list of moving tiles in step while tiles are placed,
 * loosened and killed, and tells the interested mechs of each change. Loading looks the mechs up
 * and groups them by interface; starting subscribes to the timeline. From then on the held
 * instabilities and the timeline's tasks together decide when the system counts as stable, and
 * each crossing of that border runs a pass over the reactors. Notices go out in the middle of
 * these calls, so a mech may change the board again before the call that caused the notice
 * returns.
 */
#include "match3/rules/MechApi.h"

#include <algorithm>
#include <utility>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/boosters/actions/BoostActionMech.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/BoardMech.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/match/MatchMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/tiles/SimpleTileMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

void MechApi::Load() {
    BaseMechApi::Load();
    // The rules work only with their own kind of round; another one raises std::bad_cast here.
    _round = &dynamic_cast<LevelRound&>(*_levelRound);
    // Clear leaves this count as it was, so a reused API has to start again from zero here.
    _systemInstabilityCount = 0;
    _keyTimeStamp = NO_TIME_STAMP;
    FindMechs();
}

void MechApi::FindMechs() {
    inputMech = FindMech<InputMech>();
    gravityMech = FindMech<GravityMech>();
    goalMech = FindMech<GoalMech>();
    turnMech = FindMech<TurnMech>();
    swapMech = FindMech<SwapMech>();
    matchMech = FindMech<MatchMech>();
    finishMech = FindMech<FinishMech>();
    generatorMech = FindMech<GeneratorMech>();
    simpleTileMech = FindMech<SimpleTileMech>();
    hitMech = FindMech<HitMech>();
    failProlongMech = FindMech<FailProlongMech>();
    shuffleMech = FindMech<ShuffleMech>();
    boostTileMech = FindMech<BoostTileMech>();
    comboMech = FindMech<ComboMech>();
    boostActionMech = FindMech<BoostActionMech>();
    startBoostMech = FindMech<StartBoostMech>();
    magicTimeMech = FindMech<MagicTimeMech>();
    timeMech = FindMech<TimeMech>();
    tutorialMech = FindMech<TutorialMech>();
    seaBattleMech = FindMech<ISeaBattle>();

    _tileFixReactMechs = GetMechsOfType<ITileFixReactMech>();
    _tileKillListenMechs = GetMechsOfType<ITileKillListenMech>();
    _onBoardTileListenMechs = GetMechsOfType<IOnBoardTileListenMech>();
    _systemStabilizationReactMechs = GetMechsOfType<ISystemStabilizationReactMech>();
    // The order matters because a stabilisation pass can stop halfway: the earlier reactors decide
    // whether the later ones are called at all.
    Lists::SortBy(_systemStabilizationReactMechs, &ISystemStabilizationReactMech::SystemStabilizationReactOrder);
    _systemDestabilizationReactMechs = GetMechsOfType<ISystemDestabilizationReactMech>();
    _tileGeneratingMechs = GetMechsOfType<ITileGeneratingMech>();
    _hinderingMechs = GetMechsOfType<IHinderingMech>();
    _hidingMechs = GetMechsOfType<IHidingMech>();
    hasWeakSenseMechs = FindMech<IWeakHitSenseMech>() != nullptr;
    moving.Load();
}

void MechApi::PostLoad() {
    boardNodes = BoardArea().Nodes();
    // A lock for each colour bomb at work, and there are never more of those than cells.
    _lockedColorIds.reserve(BoardCells().size());
}

void MechApi::Start() {
    timeLine->listener = this;
    moving.Start();
}

void MechApi::Clear() {
    // Unhooked first, so that a change in the timeline during the rest of the cleanup starts no
    // pass over mechs that are being forgotten.
    timeLine->listener = nullptr;
    // The round has no mechs left, so this forgets them all.
    FindMechs();
    _unfixedTiles.clear();
    _lockedColorIds.clear();
    boardNodes.clear();
    BaseMechApi::Clear();
}

void MechApi::AddTileOnBoard(Tile& tile) {
    boardMech->AddTile(tile);
    // A tile that was fixed in a cell before it came onto the board is at rest and must not be
    // listed as moving.
    if (!tile.fixedCell)
        _unfixedTiles.push_back(&tile);
    for (auto* mech : _onBoardTileListenMechs)
        mech->OnTileAddedOnBoard(tile);
}

void MechApi::FixTileInCell(Tile& tile, BoardCell& cell, bool suppressReactions) {
    if (tile.isInPool)
        throw M3Exception("api", "Can't use tile which is in pool!");
    tile.fixedCell = &cell;
    cell.fixedTile = &tile;
    tile.Move(cell.pos);
    // This has to come before the reactions: one of them may unfix the tile again, and a removal
    // after that would strike out the new entry.
    Lists::Remove(_unfixedTiles, &tile);
    if (!suppressReactions)
        ReDispatchFixTileInCell(tile, cell);
}

void MechApi::ReDispatchFixTileInCell(Tile& tile, BoardCell& cell) {
    for (auto* mech : _tileFixReactMechs) {
        mech->OnTileFixedInCell(tile, cell);
        // Both links are compared because either may have changed: the tile may have left or been
        // killed, which clears its cell, or the cell may hold another tile. The remaining mechs
        // are then not told of a placing that no longer holds.
        if (tile.fixedCell != &cell || cell.fixedTile != &tile)
            break;
    }
}

void MechApi::UnfixTileFromCell(Tile& tile) {
    // The tile must be fixed, as KillTile checks before it calls this.
    BoardCell& cell = *std::exchange(tile.fixedCell, nullptr);
    cell.fixedTile = nullptr;
    _unfixedTiles.push_back(&tile);
    // Told last, with both links cut and the tile listed as moving, because a mech may fill the
    // emptied cell during this very call.
    moving.OnTileUnfixedFromCell(cell);
}

void MechApi::KillTile(Tile& tile, bool isSilent) {
    if (tile.fixedCell)
        UnfixTileFromCell(tile);
    // Covers a tile that was killed on the move as well as one that the unfixing above has just
    // put on the list.
    Lists::Remove(_unfixedTiles, &tile);
    for (auto* mech : _tileKillListenMechs)
        mech->OnBeforeTileKill(tile, isSilent);
    // A tile can be killed before it was ever added to the board; the kill listeners hear of it,
    // but there is nothing to remove.
    if (tile.isOnBoard) {
        boardMech->RemoveTile(tile, isSilent);
        for (auto* mech : _onBoardTileListenMechs)
            mech->OnTileRemovedFromBoard(tile);
    }
    // Released last, since the listeners above still read the tile.
    tile.Release();
}

void MechApi::RefreshTilePos(Tile& targetTile) {
    gravityMech->RefreshTilePos(targetTile);
}

bool MechApi::TestTileSlotIsVisible(const BoardCell& cell) const {
    return std::ranges::none_of(_hidingMechs, [&](const IHidingMech* mech) { return mech->HidesTileSlotAtCell(cell); });
}

bool MechApi::TestTileIsVisible(const Tile& tile) const {
    if (!tile.isOnBoard)
        return false;
    // A moving tile is judged by the cell nearest to it. Where there is no such cell, nothing can
    // hide the tile and it counts as visible.
    const BoardCell* cell = tile.fixedCell ? tile.fixedCell : GetBoardCell(tile.NearestGridCell());
    return !cell || TestTileSlotIsVisible(*cell);
}

void MechApi::AddSystemInstability() {
    // Only the step from stable to unstable runs a pass. With the count going 0, 1, 2 it runs
    // once, at 1; if the timeline already has tasks, the system was unstable before and it does
    // not run.
    if (++_systemInstabilityCount == 1 && !timeLine->HasTasks())
        RunDestabilizationPass();
}

void MechApi::RemoveSystemInstability() {
    // A removal without a matching add takes the count from 0 to -1 and raises.
    if (--_systemInstabilityCount < 0)
        throw M3Exception("api", "wrong _systemInstabilityCount");
    // If the timeline still has tasks, the pass is left to OnTimeLineTaskListBecomeEmpty.
    if (IsSystemStable())
        RunStabilizationPass();
}

void MechApi::OnTimeLineTaskListBecomeEmpty() {
    // While an instability is held, the pass is left to the RemoveSystemInstability call that lets
    // go of the last one.
    if (_systemInstabilityCount == 0)
        RunStabilizationPass();
}

void MechApi::OnTimeLineTaskListBecomeNotEmpty() {
    if (_systemInstabilityCount == 0)
        RunDestabilizationPass();
}

// Passes nest when a reactor holds and releases an instability. The order of those calls is part of the rules.
void MechApi::RunStabilizationPass() {
    for (auto* mech : _systemStabilizationReactMechs) {
        mech->ReactOnSystemStabilization();
        // A reactor that queues a task or keeps an instability ends the pass. The later reactors
        // and the round's listener then wait for the next stabilisation, which begins again with
        // the first reactor.
        if (!IsSystemStable())
            return;
    }
    if (ILevelRoundListener* listener = RoundListener())
        listener->OnSystemStabilized();
}

void MechApi::RunDestabilizationPass() {
    // The listener hears of this before the reactors, the reverse of stabilisation. Every reactor
    // is called, whatever the earlier ones did.
    if (ILevelRoundListener* listener = RoundListener())
        listener->OnSystemDestabilized();
    for (auto* mech : _systemDestabilizationReactMechs)
        mech->ReactOnSystemDestabilization();
}

ILevelRoundListener* MechApi::RoundListener() const {
    return _round->listener;
}

void MechApi::RemoveColorLock(int colorId) {
    // Locks are counted by repeated entries: with 3 listed twice, colour 3 stays locked until both
    // entries are gone.
    if (!IsColorLocked(colorId))
        throw M3Exception("api", "wrong colorLockCount!");
    Lists::Remove(_lockedColorIds, colorId);
}

void MechApi::ExecuteKeyAction() {
    // Reset before the call, so that a new timer set from within OnTimerOut is not wiped out. The
    // time mech must exist, so a timer belongs only in levels that have one.
    _keyTimeStamp = NO_TIME_STAMP;
    timeMech->OnTimerOut();
}

} // namespace tallowby::match3
