#pragma once

#include <vector>

#include "match3/core/utils/M3CountRelation.h"
#include "match3/rules/Mech.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;

class ITurnMechListener {
public:
    virtual ~ITurnMechListener() = default;
    virtual void OnTurnCountChanged() = 0;
};

class ITurnReactMech {
public:
    virtual ~ITurnReactMech() = default;
    virtual void OnTurnSpend() = 0;
};

/// An element that keeps the player's hands off some cells.
class ITurnActionAffectMech {
public:
    virtual ~ITurnActionAffectMech() = default;
    virtual bool AllowsTurnActionAtCell(const BoardCell& cell) const = 0;
};

/// Counts the turns. With the counter disabled nothing is reserved, spent or added, and turns never run out.
class TurnMech : public Mech {
public:
    void Load(const BaseLevel& level) override;

    /// Turns spent, out of the level's plus the extra ones.
    const M3CountRelation& TurnsCountBalance() const { return _turnsCountBalance; }
    int ExtraTurnsCount() const { return _extraTurnsCount; }
    bool CounterIsDisabled() const { return _counterIsDisabled; }
    void DisableCounter() { _counterIsDisabled = true; }

    bool AllowsTurnActions() const { return _counterIsDisabled || _reservedTurnCount < _turnsCountBalance.LeftCount(); }
    bool IsTurnActionAllowedAtCell(const BoardCell& cell) const;

    /// Holds a turn back for a move that may yet spend it.
    void ReserveTurn();
    void UnreserveTurn();
    void SpendTurn() { Spend(1); }
    void AddExtraAvailableTurns(int count);

    bool TrySpendTurnForDebug();
    /// Leaves at most five, which keeps magic time short.
    void ReduceTurnCountForDebug();
    void SpendAllTurnsForDebug();

    ITurnMechListener* listener = nullptr;

private:
    void Spend(int count);
    void NotifyListener();

    M3CountRelation _turnsCountBalance;
    int _extraTurnsCount = 0;
    int _reservedTurnCount = 0;
    bool _counterIsDisabled = false;
    std::vector<ITurnReactMech*> _turnReactMechs;
    std::vector<ITurnActionAffectMech*> _turnActionAffectMechs;
};

} // namespace tallowby::match3
