#include "match3/core/LevelRoundTimeLine.h"

#include <algorithm>

namespace tallowby::match3 {

void LevelRoundTimeLine::AddAction(int delay, TaskAction action) {
    if (delay <= 0) {
        action.Execute();
        return;
    }
    const int timeStamp = passedTime + std::min(delay, NO_TIME_STAMP - passedTime);
    const auto runsLater = [timeStamp](const Task& task) { return task.timeStamp > timeStamp; };
    _tasks.insert(std::partition_point(_tasks.begin(), _tasks.end(), runsLater), {timeStamp, Store(action)});
    if (_tasks.size() == 1 && !_executionLoopInProgress && listener)
        listener->OnTimeLineTaskListBecomeNotEmpty();
}

void LevelRoundTimeLine::ExecuteNearestTasks() {
    const int timeStamp = GetNearestTaskTimeStamp();
    _executionLoopInProgress = true;
    while (!_tasks.empty() && _tasks.back().timeStamp == timeStamp) {
        const std::uint32_t slot = _tasks.back().slot;
        _tasks.pop_back();
        // A copy, since the action may add tasks that take the freed slot or move the slots.
        const TaskAction action = _actions[slot];
        _freeSlots.push_back(slot);
        action.Execute();
    }
    _executionLoopInProgress = false;
    if (_tasks.empty() && listener)
        listener->OnTimeLineTaskListBecomeEmpty();
}

void LevelRoundTimeLine::Clear() {
    passedTime = 0;
    _tasks.clear();
    _actions.clear();
    _freeSlots.clear();
}

std::uint32_t LevelRoundTimeLine::Store(const TaskAction& action) {
    if (_freeSlots.empty()) {
        _actions.push_back(action);
        return static_cast<std::uint32_t>(_actions.size() - 1);
    }
    const std::uint32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    _actions[slot] = action;
    return slot;
}

} // namespace tallowby::match3
