#pragma once

#include <deque>
#include <functional>

#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Runs the views' actions after a delay in level time. It is active while a round's views are loaded, and drops what
/// is pending when they are cleared, so an action may capture its view.
class M3TimeLineScheduler final : public Singleton<M3TimeLineScheduler> {
public:
    /// With a delay of 0 or less the action runs at once, inside this call. Those due together keep their order.
    static void AddAction(float delayInSec, std::function<void()> action);

    void Activate();
    /// Runs what is due by that many seconds into the round.
    void Update(float totalPassedTime);
    void ClearAndDeactivate();

private:
    struct PendingAction {
        float timeStamp;
        std::function<void()> action;
    };

    /// The earliest first.
    std::deque<PendingAction> _tasks;
    float _totalPassedTime = 0;
    bool _isActive = false;
};

} // namespace tallowby::game
