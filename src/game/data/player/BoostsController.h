#pragma once

#include "game/data/common/TaskScope.h"
#include "game/data/player/PlayerSubcontroller.h"
#include "platform/async/Task.h"

namespace tallowby::game {

/// The player's boosters, and the periods in which one is free to use.
class BoostsController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override;

    int GetCount(BoostType boostId) const;
    /// Null when the player has never had that booster.
    const BoostData* GetBoostItem(BoostType boostId) const;

    /// Stays true for up to a second after the period has run out.
    bool IsBoostUnlimited(BoostType boostId) const;
    /// Seconds left of the unlimited period; 0 without one.
    int GetUnlimitedTimeLeft(BoostType boostId) const;

    /// The count never drops below zero.
    void ChangeData(BoostType boostId, int delta);
    /// Makes the booster unlimited for `seconds` from now, unless it already is for longer.
    void ChangeUnlimitedData(BoostType boostId, int seconds);

    /// Raised once a second, after the periods that have run out were ended.
    Event<> onTick;

private:
    BoostData& GetOrAdd(BoostType boostId);
    Task<> RunExpiryLoop();

    std::deque<BoostData>* _boosts = nullptr;
    TaskScope _tasks;
};

} // namespace tallowby::game
