/*
 * Spreads sand around each destroyed castle after a delay, and keeps the sand goal locked while
 * castles may still add to it. TryPostLoad takes the lock if the level has castles, and the first
 * spread that finds none left releases it.
 */
#include "match3/elements/sandcastle/SandCastleMech.h"

#include <utility>

#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::match3 {

int SandCastleMech::TryPostLoad(const BaseLevel& level) {
    _sandMech = api->FindMech<SandMech>();
    if (!_sandMech || !api->goalMech->FindRoundGoal(*_sandMech))
        return FailLoad(LevelLoadingResultCode::MECH_GOAL_REQUIRED, MechId::SAND);
    if (const int code = LevelledSquareMech::TryPostLoad(level); code != LevelLoadingResultCode::OK)
        return code;
    _sandGoalLocked = !Castles().empty();
    if (_sandGoalLocked)
        api->goalMech->AddGoalsLock(MechId::SAND);
    return LevelLoadingResultCode::OK;
}

void SandCastleMech::ReportDamage(const SandCastle& castle) {
    if (listener)
        castle.level > 0 ? listener->OnSandCastleLevelChanged(castle) : listener->OnSandCastleDestroyed(castle);
}

void SandCastleMech::OnRemoved(const SandCastle& castle) {
    // The castle is captured by reference, so its object must live on after it has left the list.
    api->ScheduleAction(SAND_SPREAD_DELAY, [this, &castle] { SpreadSandFromCastle(castle); });
}

void SandCastleMech::SpreadSandFromCastle(const SandCastle& castle) {
    const GridVector reach(SAND_SPREAD_RADIUS, SAND_SPREAD_RADIUS);
    // Covers the castle's own cells too. Positions off the board are skipped in
    // TrySpreadSandToCell.
    for (GridCell pos : GridRect(castle.rect.FirstCell() - reach, castle.rect.LastCell() + reach).Cells())
        _sandMech->TrySpreadSandToCell(pos);
    // The new sand is in the goal's total before the lock goes. Two castles may both be gone
    // before either spreads, and the exchange keeps the second from removing the lock again.
    if (Castles().empty() && std::exchange(_sandGoalLocked, false))
        api->goalMech->RemoveGoalsLock(MechId::SAND);
}

} // namespace tallowby::match3
