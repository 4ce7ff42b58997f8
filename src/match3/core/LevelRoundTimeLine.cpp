#include "match3/core/LevelRoundTimeLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tallowby::match3 {

LevelRoundTimeLine::LevelRoundTimeLine() {
    _queuesInUse.Reset(WHEEL_SIZE);
    // Far tasks are few, but the first of them would otherwise allocate in the middle of a round.
    _farTasks.reserve(FAR_TASK_ROOM);
}

void LevelRoundTimeLine::AddFarOrGrowing(int timeStamp, const TaskAction& action) {
    const std::uint32_t slot = Store(action);
    const std::size_t index = WheelIndex(timeStamp);
    Queue& queue = _wheel[index];
    if (timeStamp - passedTime >= WHEEL_SIZE || (queue.firstSlot != NO_SLOT && queue.timeStamp != timeStamp)) {
        const auto runsLater = [timeStamp](const FarTask& task) { return task.timeStamp > timeStamp; };
        _farTasks.insert(std::ranges::partition_point(_farTasks, runsLater), {timeStamp, slot});
    } else {
        Enqueue(queue, index, timeStamp, slot);
    }
    OnAdded(timeStamp);
}

void LevelRoundTimeLine::ExecuteNearestTasks() {
    const int timeStamp = _nearestTimeStamp;
    _executionLoopInProgress = true;
    while (!_farTasks.empty() && _farTasks.back().timeStamp == timeStamp) {
        const std::uint32_t slot = _farTasks.back().slot;
        _farTasks.pop_back();
        Release(slot).Execute();
    }
    const std::size_t index = WheelIndex(timeStamp);
    Queue& queue = _wheel[index];
    if (queue.firstSlot != NO_SLOT && queue.timeStamp == timeStamp) {
        // A task added by a running one is due later, so it never joins this queue, which can be taken whole.
        std::uint32_t slot = std::exchange(queue, Queue{}).firstSlot;
        _queuesInUse.Remove(index);
        while (slot != NO_SLOT) {
            const std::uint32_t nextSlot = _slots[slot].nextSlot;
            Release(slot).Execute();
            slot = nextSlot;
        }
    }
    _executionLoopInProgress = false;
    FindNearestTimeStamp();
    if (_pendingCount == 0 && listener)
        listener->OnTimeLineTaskListBecomeEmpty();
}

void LevelRoundTimeLine::Clear() {
    passedTime = 0;
    _slots.clear();
    _firstFreeSlot = NO_SLOT;
    std::ranges::fill(_wheel, Queue{});
    _queuesInUse.Reset(WHEEL_SIZE);
    _farTasks.clear();
    _pendingCount = 0;
    _nearestTimeStamp = NO_TIME_STAMP;
}

// Every queued stamp lies within a wheel's size past the clock, so the first queue in use from the clock's own is the
// nearest.
void LevelRoundTimeLine::FindNearestTimeStamp() {
    _nearestTimeStamp = _farTasks.empty() ? NO_TIME_STAMP : _farTasks.back().timeStamp;
    std::size_t index = _queuesInUse.FindFrom(WheelIndex(passedTime));
    if (index == IndexSet::NONE)
        index = _queuesInUse.FindFrom(0);
    if (index != IndexSet::NONE)
        _nearestTimeStamp = std::min(_nearestTimeStamp, _wheel[index].timeStamp);
}

} // namespace tallowby::match3
