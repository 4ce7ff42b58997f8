/*
 * Runs the battle from loading to victory. Loading builds the zone's half cells, then the ships
 * over them, and last links the first page's ships to their cells through `SeaCell::ship`, by
 * which fireballs and waves find a ship. Hits of both kinds end in `DamageShip`; the last ship of
 * a page either schedules the goal or asks for the next page, which waits until the board is at
 * rest. A fireball is a chain of scheduled checks that ends at a ship or at the top of the zone.
 */
#include "match3/elements/seabattle/SeaBattleMech.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/input/InputMech.h"

namespace tallowby::match3 {

void SeaBattleMech::Load(const BaseLevel& level) {
    const GridRect area = api->BoardArea();
    if (area.rowCount < ZONE_ROW_COUNT || area.colCount != ZONE_COL_COUNT)
        Raise(fmt::format("block {}: the board must have {} columns and at least {} rows!", Name(), ZONE_COL_COUNT,
                          ZONE_ROW_COUNT));
    LoadZone();
    for (const auto& page : GetBlock<BlockData>(level).pages) {
        auto& ships = _pages.emplace_back();
        for (const auto& ship : page)
            ships.push_back(CreateShip(ship));
    }
    // Pointers to ships are handed out only now, when no page can grow any more and move them. A
    // level without pages is turned down later, in `TryPostLoad`.
    if (!_pages.empty())
        LaunchCurrentPage();
}

void SeaBattleMech::LoadZone() {
    for (GridCell pos : ZONE_AREA.Cells())
        _zoneCells.emplace_back(api->GetBoardCell(pos))->isSea = true;
    for (SemiCell pos : ZONE_SEMI_AREA.SemiCells())
        _seaCellStorage.push_back({.pos = pos, .parentBoardCell = api->GetBoardCell(pos.ParentCell())});
    // Addresses are taken once the storage is full, since a growing vector would move its cells.
    for (SeaCell& cell : _seaCellStorage)
        _seaCells.push_back(&cell);
    // A pass of its own, because `FindSeaCell` reads the finished `_seaCells`. Neighbours outside
    // the zone are null, which `TryMakeHit` relies on to find the top.
    for (SeaCell* cell : _seaCells) {
        BoardCell& parent = *cell->parentBoardCell;
        (cell->pos.IsBottomSemiCell() ? parent.lowerSeaCell : parent.upperSeaCell) = cell;
        cell->leftCell = FindSeaCell(cell->pos.GetAdjSemiCell(GridDir::LEFT));
        cell->rightCell = FindSeaCell(cell->pos.GetAdjSemiCell(GridDir::RIGHT));
        cell->upCell = FindSeaCell(cell->pos.GetAdjSemiCell(GridDir::UP));
        cell->downCell = FindSeaCell(cell->pos.GetAdjSemiCell(GridDir::DOWN));
    }
}

Ship SeaBattleMech::CreateShip(const SeaBattleBlock::ShipData& data) const {
    const auto require = [&](bool condition, const char* problem) {
        if (!condition)
            Raise(fmt::format("block {}: the ship at index {} {}!", Name(), data.semiCellIndex, problem));
    };
    // With nine columns, index 20 is half row 2, column 2: the upper half of board row 1.
    const SemiCell first = ZONE_SEMI_AREA.GetSemiCellByIndex(data.semiCellIndex);
    require(data.health > 0, "has no health");
    require(data.colCount > 0, "has no length");
    require(ZONE_SEMI_AREA.HasSemiCell(first) && data.colCount <= ZONE_COL_COUNT - first.col &&
                data.dblRowCount <= ZONE_SEMI_AREA.dblRowCount - first.dblRow,
            "lies outside the sea zone");

    Ship ship{data.type, {first.dblRow, first.col, data.dblRowCount, data.colCount}, data.health};
    for (SemiCell pos : ship.rect.SemiCells())
        ship.seaCells.push_back(FindSeaCell(pos));
    return ship;
}

int SeaBattleMech::TryPostLoad(const BaseLevel&) {
    for (int mechId : {MechId::TIME, MechId::SAND, MechId::SAND_CASTLE, MechId::CAULDRON, MechId::COCONUT}) {
        if (api->HasMech(mechId)) {
            LevelLoadingResultCode::params = {mechId, id};
            return LevelLoadingResultCode::INCOMPATIBLE_MECHS;
        }
    }
    if (_pages.empty())
        return LevelLoadingResultCode::SEA_BATTLE_PAGE_REQUIRED;
    // A page ends only when its last ship sinks, so an empty one would never give way to the next.
    if (std::ranges::any_of(_pages, [](const auto& ships) { return ships.empty(); }))
        return LevelLoadingResultCode::EMPTY_SEA_BATTLE_PAGE_FOUND;
    return CheckGoal();
}

int SeaBattleMech::CheckGoal() {
    goal = api->goalMech->FindRoundGoal(*this);
    if (!goal)
        return FailLoad(LevelLoadingResultCode::MECH_GOAL_REQUIRED, id);
    if (api->goalMech->roundGoals.size() > 1)
        return LevelLoadingResultCode::SEA_BATTLE_GOAL_CONFLICTS_WITH_OTHERS;
    // One count in all, because victory counts the goal just once, after the last page.
    if (goal->mode != GoalMode::All || goal->progress.totalCount != 1)
        return FailLoad(LevelLoadingResultCode::INVALID_GOAL, id);
    return LevelLoadingResultCode::OK;
}

void SeaBattleMech::LaunchCurrentPage() {
    for (Ship& ship : _pages[_currentPageIndex]) {
        _currentShips.push_back(&ship);
        for (SeaCell* cell : ship.seaCells)
            cell->ship = &ship;
    }
}

SeaCell* SeaBattleMech::FindSeaCell(SemiCell pos) const {
    return ZONE_SEMI_AREA.HasSemiCell(pos) ? _seaCells[ZONE_SEMI_AREA.IndexOfSemiCell(pos)] : nullptr;
}

bool SeaBattleMech::ReactOnSeaCellHit(SeaCell& targetCell, SeaBattleHitType hitType) {
    Ship* ship = targetCell.ship;
    if (ship)
        DamageShip(*ship, targetCell, hitType);
    return ship != nullptr;
}

void SeaBattleMech::HitShip(Ship& targetShip, SeaBattleHitType hitType) {
    DamageShip(targetShip, *targetShip.seaCells.front(), hitType);
}

// The cell must be one of the zone's. Its halves are hit separately, so a ship lying on both loses
// 10 health, unless the first wave sinks it and thereby empties the lower half.
void SeaBattleMech::HitZoneWholeCellByWave(BoardCell& targetCell, bool affectUpperSemiCell, bool affectLowerSemiCell) {
    if (affectUpperSemiCell)
        ReactOnSeaCellHit(*targetCell.upperSeaCell, SeaBattleHitType::HitWave);
    if (affectLowerSemiCell)
        ReactOnSeaCellHit(*targetCell.lowerSeaCell, SeaBattleHitType::HitWave);
}

void SeaBattleMech::DamageShip(Ship& ship, const SeaCell& hitCell, SeaBattleHitType hitType) {
    // A sinking ship still fills its cells while the listener is told, so a hit made then ends
    // here and cannot sink it twice.
    if (ship.health == 0)
        return;
    ship.health = std::max(ship.health - (hitType == SeaBattleHitType::HitWave ? WAVE_HIT_DAMAGE : 1), 0);
    if (ship.health == 0)
        Sink(ship);
    else if (listener)
        listener->OnShipHpChanged(ship, hitCell, hitType);
}

void SeaBattleMech::Sink(Ship& ship) {
    if (listener)
        listener->OnShipDestroyed(ship);
    Lists::Remove(_currentShips, &ship);
    for (SeaCell* cell : ship.seaCells)
        cell->ship = nullptr;
    if (!_currentShips.empty())
        return;

    // Held until the delayed action of either branch removes it, so each path must release it
    // exactly once.
    api->inputMech->AddLockCount();
    if (_currentPageIndex + 1 == PageCount()) {
        return api->ScheduleAction(VICTORY_DELAY, [this] {
            api->inputMech->RemoveLockCount();
            CountGoal(GridPoint::ZERO);
        });
    }
    // The switch waits for the board to settle; if it is at rest already, the switch starts at
    // once.
    _pageSwitchIsScheduled = true;
    if (api->IsSystemStable())
        ReactOnSystemStabilization();
}

void SeaBattleMech::ReactOnSystemStabilization() {
    // Clearing the flag as it is read gives one switch for each emptied page, however often the
    // board settles.
    if (!std::exchange(_pageSwitchIsScheduled, false))
        return;
    ++_currentPageIndex;
    LaunchCurrentPage();
    if (listener)
        listener->OnSeaBattlePageSwitchStarted();
    api->ScheduleAction(PAGE_SWITCH_TIME, [this] {
        if (listener)
            listener->OnSeaBattlePageSwitchFinished();
        api->inputMech->RemoveLockCount();
    });
}

// The waves that would sink a ship are shared out over its cells.
void SeaBattleMech::MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) {
    for (const Ship* ship : _currentShips) {
        // Rounded up: 12 health needs 11 / 5 + 1 = 3 waves, and 10 needs 9 / 5 + 1 = 2.
        const int hits = (ship->health - 1) / WAVE_HIT_DAMAGE + 1;
        const int cellCount = ship->rect.SemiCellCount();
        // The remainder goes to the first cells: 3 waves over 2 cells make 2 and 1.
        for (int i = 0; i < cellCount; ++i)
            marker.MarkHitSeaCell(ship->seaCells[i], hits / cellCount + (i < hits % cellCount ? 1 : 0));
    }
}

void SeaBattleMech::OnColorTileKillByHit(const Tile& tile) {
    if (!goal->IsComplete())
        SpawnFireBall(tile.CenterPoint(), tile.colorId);
}

void SeaBattleMech::SpawnFireBall(GridPoint spawnPoint, int colorId) {
    if (!GridRectF(api->BoardArea()).HasPoint(spawnPoint) || spawnPoint.row <= ZONE_ROW_COUNT)
        return;
    FireBall& fireBall = *_fireBalls.emplace_back(&_fireBallPool.GetItem());
    fireBall = {api->LevelRoundPassedTime(), spawnPoint, colorId};
    if (listener)
        listener->OnFireBallAdded(fireBall);
    ScheduleFireBallCheck(fireBall, 0);
}

// Replays depend on this arithmetic being done in single precision and in this order.
void SeaBattleMech::ScheduleFireBallCheck(FireBall& fireBall, int step) {
    // A tile centre 2.5 rows below the zone, spawned at 0, has 2.75 rows to climb: 137.5 + 50 + 15
    // makes the first check due at 202.5. The second is due at 202.5 + 15 + 25 = 242.5, the third
    // at 267.5.
    const float rowsToZone = fireBall.spawnPoint.row - ZONE_ROW_COUNT + 0.25f;
    float time = rowsToZone * FireBall::FLY_TIME_PER_CELL +
                 static_cast<float>(fireBall.spawnTime + FireBall::FLY_TIME_DELAY) + FireBall::FLY_TIME_PADDING;
    if (step > 0)
        time = time + FireBall::FLY_TIME_PADDING + static_cast<float>(FireBall::FLY_TIME_PER_CELL * step) * 0.5f;
    // Each due time is reckoned from the spawn, so the fraction cut off here does not add up from
    // step to step.
    const int delay = static_cast<int>(time - static_cast<float>(api->LevelRoundPassedTime()));
    api->ScheduleAction(delay, [this, &fireBall, step] { TryMakeHit(fireBall, step); });
}

void SeaBattleMech::TryMakeHit(FireBall& fireBall, int step) {
    // Step 0 is the zone's lowest half row. The ship is looked up as the check fires, so a
    // fireball flies on through cells whose ship has sunk meanwhile.
    SeaCell* cell = FindSeaCell({ZONE_SEMI_AREA.dblRowCount - 1 - step, static_cast<int>(fireBall.spawnPoint.col)});
    const bool shipDetected = cell && ReactOnSeaCellHit(*cell, SeaBattleHitType::FireBall);
    if (cell && cell->upCell && !shipDetected)
        return ScheduleFireBallCheck(fireBall, step + 1);
    if (listener)
        listener->OnFireBallRemoved(fireBall, shipDetected);
    // Off the list first: once released, the record may serve another launch.
    Lists::Remove(_fireBalls, &fireBall);
    _fireBallPool.ReleaseItem(fireBall);
}

} // namespace tallowby::match3
