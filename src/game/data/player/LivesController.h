#pragma once

#include "game/data/common/TaskScope.h"
#include "game/data/player/PlayerSubcontroller.h"
#include "platform/async/Task.h"

namespace tallowby::game {

/// The player's lives, which come back one by one as time passes.
class LivesController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override;

    int Count() const { return _data->count; }
    bool IsFull() const { return _data->count == _data->maxCount; }
    /// In seconds; never more than one refill period. A last refill stamped ahead of the game clock, as when the
    /// clock was set back, counts as made now.
    int TimeToNextLife() const;

    /// Keeps the count between none and full.
    void ChangeData(int delta);
    void Refill();

    /// Raised every few frames while lives are missing.
    Event<> onTick;

private:
    static constexpr int FRAMES_DELAY = 5;

    Task<> RunRefillLoop();
    /// Moves a last refill stamped ahead of the game clock back to now, so that the stored record says what
    /// `TimeToNextLife` counts from: the next life comes one period later, not at once and not after the clock has
    /// caught up. Answers whether it moved.
    bool HoldStampToClock();
    void GainLife();

    LivesData* _data = nullptr;
    int _autoIncrementPeriod = 0;
    TaskScope _tasks;
};

} // namespace tallowby::game
