/*
 * Keeps a queue of booster types and places them when the board is at rest. Load fills the queue,
 * AllowStart and SpawnExtraBoost set the placing off, and the stabilization handlers repeat it for
 * types that are still waiting. The retry flag carries a request from a moving board to its next
 * rest.
 */
#include "match3/boosters/StartBoostMech.h"

#include <utility>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

void StartBoostMech::Load(const BaseLevel& level) {
    const auto& data = level.GetMech<StartBoostLevelMech>();
    for (GridCell pos : data.spawnProhibitedPoses)
        _spawnProhibitedCells.push_back(api->GetBoardCell(pos));
    for (const auto& [tileType, pos] : data.spawnAllowanceMarks)
        _allowanceCellsByBoostTileType[tileType].push_back(api->GetBoardCell(pos));
    for (StartBoostType type : data.enabledStartBoostTypes)
        _waitingBoosts.push_back(ToBoostTileType(type));
    if (!_waitingBoosts.empty() && api->timeMech)
        Raise("Start boosts now allowed with time mech!");
}

BoostTileType StartBoostMech::ToBoostTileType(StartBoostType type) const {
    // The two enums number their values differently, so a cast would not do: ColorBomb is 3 as a
    // start boost, but 3 as a tile type is Jet.
    switch (type) {
    case StartBoostType::Line: return BoostTileType::Line;
    case StartBoostType::Bomb: return BoostTileType::Bomb;
    case StartBoostType::ColorBomb: return BoostTileType::ColorBomb;
    }
    Raise("unknown start boost type: " + NameOf(type));
}

void StartBoostMech::AllowStart() {
    _startAllowed = true;
    ActivateWhenStable();
}

void StartBoostMech::SpawnExtraBoost(BoostTileType boostTileType) {
    _spawnProhibitedCells.clear();
    _allowanceCellsByBoostTileType.clear();
    _waitingBoosts.push_back(boostTileType);
    ActivateWhenStable();
}

void StartBoostMech::ActivateWhenStable() {
    if (api->IsSystemStable())
        TryActivateBoosts();
    else
        _needTryActivationsOnStabilization = true;
}

void StartBoostMech::ReactOnSystemDestabilization() {
    // A type that found no cell went back into the queue without setting the flag. Another try is
    // worth making only after the board has changed, so it is asked for here.
    if (_startAllowed && !_waitingBoosts.empty())
        _needTryActivationsOnStabilization = true;
}

void StartBoostMech::ReactOnSystemStabilization() {
    // The flag is cleared before the try, because a playing tutorial makes TryActivateBoosts set
    // it again.
    if (std::exchange(_needTryActivationsOnStabilization, false))
        TryActivateBoosts();
}

void StartBoostMech::TryActivateBoosts() {
    if (api->tutorialMech && api->tutorialMech->IsPlaying()) {
        // Puts the try off to the next stabilization, but asks for it only if the start has been
        // allowed. A request already made is kept.
        _needTryActivationsOnStabilization |= _startAllowed;
        return;
    }
    // The queue is swapped out first, since types that fail are pushed back into it during the
    // loop, and growing the vector being walked would break the iteration.
    for (BoostTileType type : std::exchange(_waitingBoosts, {}))
        if (!TryActivateBoost(type))
            _waitingBoosts.push_back(type);
}

bool StartBoostMech::TryActivateBoost(BoostTileType type) {
    // A tutorial that is not yet done counts as finding no cell, even when it is not playing, so
    // the type keeps waiting.
    BoardCell* cell = api->tutorialMech && !api->tutorialMech->IsDone() ? nullptr : FindSpawnCell(type);
    if (!cell)
        return false;
    api->moving.AddFigMoveInTempLockAtCell(*cell);
    if (Tile* oldTile = cell->fixedTile) {
        if (listener)
            listener->OnKillTileForSpawnPlace(*cell, *oldTile, type);
        api->KillTile(*oldTile, true);
    }
    BoostTile& booster = api->boostTileMech->CreateTile(type);
    api->boostTileMech->PlaceTile(booster, *cell);
    if (listener)
        listener->OnStartBoostSpawn(*cell, booster);
    api->moving.RemoveFigMoveInTempLockAtCell(*cell);
    return true;
}

// Cells reserved for other types are barred along with the prohibited ones. With one cell reserved
// for Line and another for Bomb, a Bomb tries its own cell first, then looks anywhere but the Line
// cell and the prohibited cells.
BoardCell* StartBoostMech::FindSpawnCell(BoostTileType type) {
    std::vector<BoardCell*> barredCells = _spawnProhibitedCells;
    const std::vector<BoardCell*>* reservedCells = nullptr;
    for (const auto& [reservedFor, cells] : _allowanceCellsByBoostTileType) {
        if (reservedFor == type)
            reservedCells = &cells;
        else
            barredCells.insert(barredCells.end(), cells.begin(), cells.end());
    }
    BoardCell* cell = api->TryFindCellToSpawnSomething(&barredCells, reservedCells, false);
    return cell ? cell : api->TryFindCellToSpawnSomething(&barredCells, nullptr, false);
}

} // namespace tallowby::match3
