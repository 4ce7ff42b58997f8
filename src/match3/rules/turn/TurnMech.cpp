/*
 * Keeps a round's balance of spent and available turns, starting from the level's count, and tells
 * the listener when turns are spent or added. Spending through Spend also reaches the mechs that
 * react to turns. Reservations are a separate count that Spend does not lower, so whoever reserves
 * a turn must also release it.
 */
#include "match3/rules/turn/TurnMech.h"

#include <algorithm>
#include <limits>

#include "match3/core/board/BoardCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/M3CountRelation.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/turn/TurnLevelMech.h"

namespace tallowby::match3 {

void TurnMech::Load(const BaseLevel& level) {
    _turnReactMechs = api->GetMechsOfType<ITurnReactMech>();
    _turnActionAffectMechs = api->GetMechsOfType<ITurnActionAffectMech>();
    _turnsCountBalance = M3CountRelation(level.GetMech<TurnLevelMech>().turnCount);
}

bool TurnMech::IsTurnActionAllowedAtCell(const BoardCell& cell) const {
    return std::ranges::all_of(_turnActionAffectMechs,
                               [&](const auto* mech) { return mech->AllowsTurnActionAtCell(cell); });
}

void TurnMech::ReserveTurn() {
    if (!_counterIsDisabled)
        ++_reservedTurnCount;
}

void TurnMech::UnreserveTurn() {
    // The count drops before the test, so a release without a reservation raises with it already
    // at -1.
    if (!_counterIsDisabled && --_reservedTurnCount < 0)
        Raise("wrong _reservedTurnCount");
}

void TurnMech::Spend(int count) {
    if (_counterIsDisabled)
        return;
    _turnsCountBalance.Increment(count);
    NotifyListener();
    // One call per mech, however many turns were spent, with the balance already up to date.
    for (ITurnReactMech* mech : _turnReactMechs)
        mech->OnTurnSpend();
}

void TurnMech::AddExtraAvailableTurns(int count) {
    if (_counterIsDisabled)
        return;
    // Only a debug loss can spend so many turns that the sum would overflow.
    count = std::min(count, std::numeric_limits<int>::max() - _turnsCountBalance.totalCount);
    // Takes the clamped number, so both counts grow alike: with the total 3 below the limit,
    // asking for 5 adds 3 to each.
    _extraTurnsCount += count;
    _turnsCountBalance.ShiftTotalCount(count);
    NotifyListener();
}

bool TurnMech::TrySpendTurnForDebug() {
    if (_turnsCountBalance.IsComplete())
        return false;
    SpendTurn();
    return true;
}

void TurnMech::ReduceTurnCountForDebug() {
    constexpr int TURNS_TO_LEAVE = 5;
    if (_counterIsDisabled)
        return;
    api->AddSystemInstability();
    // With 12 left this spends 7, with 3 left nothing. It bypasses Spend, so the mechs in
    // _turnReactMechs are not called.
    _turnsCountBalance.Increment(std::max(0, _turnsCountBalance.LeftCount() - TURNS_TO_LEAVE));
    NotifyListener();
    api->RemoveSystemInstability();
}

void TurnMech::SpendAllTurnsForDebug() {
    api->AddSystemInstability();
    Spend(_turnsCountBalance.LeftCount());
    api->RemoveSystemInstability();
}

void TurnMech::NotifyListener() {
    if (listener)
        listener->OnTurnCountChanged();
}

} // namespace tallowby::match3
