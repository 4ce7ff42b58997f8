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
    _tasks.insert(std::partition_point(_tasks.begin(), _tasks.end(), runsLater), {timeStamp, action});
    if (_tasks.size() == 1 && !_executionLoopInProgress && listener)
        listener->OnTimeLineTaskListBecomeNotEmpty();
}

void LevelRoundTimeLine::ExecuteNearestTasks() {
    const int timeStamp = GetNearestTaskTimeStamp();
    _executionLoopInProgress = true;
    while (!_tasks.empty() && _tasks.back().timeStamp == timeStamp) {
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
