#include "match3/core/LevelRoundTimeLine.h"

#include <algorithm>

namespace tallowby::match3 {

void LevelRoundTimeLine::AddAction(int delay, TaskAction action) {
    if (delay <= 0) {
        action.Execute();
        return;
    }
    _tasks.push_back({passedTime + std::min(delay, NO_TIME_STAMP - passedTime), _nextSerial++, action});
    std::push_heap(_tasks.begin(), _tasks.end(), std::greater<>());
    if (_tasks.size() == 1 && !_executionLoopInProgress && listener)
        listener->OnTimeLineTaskListBecomeNotEmpty();
}

void LevelRoundTimeLine::ExecuteNearestTasks() {
    const int timeStamp = GetNearestTaskTimeStamp();
    _executionLoopInProgress = true;
    while (!_tasks.empty() && _tasks.front().timeStamp == timeStamp) {
        std::pop_heap(_tasks.begin(), _tasks.end(), std::greater<>());
        const TaskAction action = _tasks.back().action;
        _tasks.pop_back();
        action.Execute();
    }
    _executionLoopInProgress = false;
    if (_tasks.empty() && listener)
        listener->OnTimeLineTaskListBecomeEmpty();
}

void LevelRoundTimeLine::Clear() {
    passedTime = 0;
    _tasks.clear();
}

} // namespace tallowby::match3
