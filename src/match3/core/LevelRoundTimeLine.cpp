#include "match3/core/LevelRoundTimeLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tallowby::match3 {

namespace {

std::size_t WheelIndex(int timeStamp, int wheelSize) {
    return static_cast<unsigned>(timeStamp) % static_cast<unsigned>(wheelSize);
}

} // namespace

LevelRoundTimeLine::LevelRoundTimeLine() {
    _queuesInUse.Reset(WHEEL_SIZE);
    // Far tasks are few, but the first of them would otherwise allocate in the middle of a round.
    _farTasks.reserve(FAR_TASK_ROOM);
}

void LevelRoundTimeLine::AddAction(int delay, const TaskAction& action) {
    if (delay <= 0) {
        action.Execute();
        return;
    }
    const int timeStamp = passedTime + std::min(delay, NO_TIME_STAMP - passedTime);
    const std::uint32_t slot = Store(timeStamp, action);
    const std::size_t index = WheelIndex(timeStamp, WHEEL_SIZE);
    Queue& queue = _wheel[index];
    if (timeStamp - passedTime >= WHEEL_SIZE ||
        (queue.firstSlot != NO_SLOT && _slots[queue.firstSlot].timeStamp != timeStamp)) {
        const auto runsLater = [timeStamp](const FarTask& task) { return task.timeStamp > timeStamp; };
        _farTasks.insert(std::ranges::partition_point(_farTasks, runsLater), {timeStamp, slot});
    } else if (queue.firstSlot == NO_SLOT) {
        queue = {slot, slot};
        _queuesInUse.Add(index);
    } else {
        _slots[std::exchange(queue.lastSlot, slot)].nextSlot = slot;
    }
    _nearestTimeStamp = std::min(_nearestTimeStamp, timeStamp);
    if (_pendingCount == 1 && !_executionLoopInProgress && listener)
        listener->OnTimeLineTaskListBecomeNotEmpty();
}

void LevelRoundTimeLine::ExecuteNearestTasks() {
    const int timeStamp = _nearestTimeStamp;
    _executionLoopInProgress = true;
    while (!_farTasks.empty() && _farTasks.back().timeStamp == timeStamp) {
        const std::uint32_t slot = _farTasks.back().slot;
        _farTasks.pop_back();
        Release(slot).Execute();
    }
    const std::size_t index = WheelIndex(timeStamp, WHEEL_SIZE);
    Queue& queue = _wheel[index];
    if (queue.firstSlot != NO_SLOT && _slots[queue.firstSlot].timeStamp == timeStamp) {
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

std::uint32_t LevelRoundTimeLine::Store(int timeStamp, const TaskAction& action) {
    ++_pendingCount;
    if (_firstFreeSlot == NO_SLOT) {
        _slots.push_back({timeStamp, NO_SLOT, action});
        return static_cast<std::uint32_t>(_slots.size() - 1);
    }
    const std::uint32_t slot = std::exchange(_firstFreeSlot, _slots[_firstFreeSlot].nextSlot);
    // Field by field: a whole task built first and then copied costs more than the rest of the call.
    Task& task = _slots[slot];
    task.timeStamp = timeStamp;
    task.nextSlot = NO_SLOT;
    task.action = action;
    return slot;
}

TaskAction LevelRoundTimeLine::Release(std::uint32_t slot) {
    --_pendingCount;
    _slots[slot].nextSlot = std::exchange(_firstFreeSlot, slot);
    return _slots[slot].action;
}

// Every queued stamp lies within a wheel's size past the clock, so the first queue in use from the clock's own is the
// nearest.
void LevelRoundTimeLine::FindNearestTimeStamp() {
    _nearestTimeStamp = _farTasks.empty() ? NO_TIME_STAMP : _farTasks.back().timeStamp;
    std::size_t index = _queuesInUse.FindFrom(WheelIndex(passedTime, WHEEL_SIZE));
    if (index == IndexSet::NONE)
        index = _queuesInUse.FindFrom(0);
    if (index != IndexSet::NONE)
        _nearestTimeStamp = std::min(_nearestTimeStamp, _slots[_wheel[index].firstSlot].timeStamp);
}

} // namespace tallowby::match3
