/*
 * Keeps delayed actions sorted by due time and runs them from the front as level time advances.
 * Delays count from the time given to the latest update.
 */
#include "game/level/clock/M3TimeLineScheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace tallowby::game {

void M3TimeLineScheduler::AddAction(float delayInSec, std::function<void()> action) {
    M3TimeLineScheduler& self = Instance();
    if (!self._isActive)
        throw std::logic_error("scheduler is not active!");
    if (delayInSec <= 0) {
        action();
        return;
    }
    // A delay too small to show in the sum must still wait for a later update.
    const float now = self._totalPassedTime;
    // At 1024 s neighbouring floats are about 0.00012 apart, so a delay of 0.00001 is raised to
    // that step.
    const float timeStamp = std::max(now + delayInSec, std::nextafter(now, INFINITY));
    // The upper bound lies behind equal stamps, which keeps the order of adding.
    const auto place = std::ranges::upper_bound(self._tasks, timeStamp, {}, &PendingAction::timeStamp);
    self._tasks.insert(place, {timeStamp, std::move(action)});
}

void M3TimeLineScheduler::Activate() {
    if (std::exchange(_isActive, true))
        throw std::logic_error("already active!");
}

void M3TimeLineScheduler::Update(float totalPassedTime) {
    _totalPassedTime = totalPassedTime;
    while (!_tasks.empty() && _tasks.front().timeStamp <= _totalPassedTime) {
        // Taken out of the queue before it runs, because the action may add others and so shift
        // the elements.
        const auto action = std::move(_tasks.front().action);
        _tasks.pop_front();
        action();
    }
}

void M3TimeLineScheduler::ClearAndDeactivate() {
    if (!std::exchange(_isActive, false))
        throw std::logic_error("already inactive!");
    // The next round counts its delays from 0 again.
    _totalPassedTime = 0;
    _tasks.clear();
}

} // namespace tallowby::game
