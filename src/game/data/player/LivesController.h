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
    /// In seconds.
    int TimeToNextLife() const;

    /// Keeps the count between none and full.
    void ChangeData(int delta);
    void Refill();

    /// Raised every few frames while lives are missing.
    Event<> onTick;

private:
    static constexpr int FRAMES_DELAY = 5;

    Task<> RunRefillLoop();
    void GainLife();

    LivesData* _data = nullptr;
    int _autoIncrementPeriod = 0;
    TaskScope _tasks;
};

} // namespace tallowby::game
