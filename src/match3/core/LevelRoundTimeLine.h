#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "match3/core/utils/IndexSet.h"

namespace tallowby::match3 {

/// The stamp of something that is not scheduled.
inline constexpr int NO_TIME_STAMP = std::numeric_limits<int>::max();

/// A callable stored in place, so that scheduling allocates nothing. It may capture pointers and small values only.
class TaskAction {
public:
    template <std::invocable Callable>
    TaskAction(Callable callable)
        : _invoke([](const std::byte* storage) { (*std::launder(reinterpret_cast<const Callable*>(storage)))(); }) {
        static_assert(sizeof(Callable) <= sizeof(_storage) && alignof(Callable) <= alignof(void*) &&
                          std::is_trivially_copyable_v<Callable>,
                      "a task captures a few pointers and numbers; keep anything bigger in its mech");
        new (_storage) Callable(callable);
    }

    void Execute() const { _invoke(_storage); }

private:
    void (*_invoke)(const std::byte*);
    alignas(void*) std::byte _storage[4 * sizeof(void*)]{};
};

/// A round's clock in whole milliseconds, and the tasks that wait on it. Tasks of one stamp run in the order in which
/// they were added. None can be cancelled: one that may go stale carries an id and checks it.
class LevelRoundTimeLine {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnTimeLineTaskListBecomeEmpty() = 0;
        /// Not for tasks added by a running task.
        virtual void OnTimeLineTaskListBecomeNotEmpty() = 0;
    };

    LevelRoundTimeLine();

    /// With a delay of 0 or less the action runs at once, inside this call.
    void AddAction(int delay, const TaskAction& action) {
        if (delay <= 0)
            return action.Execute();
        // The rules add hundreds of tasks a move. Nearly all take a free slot and join or open a queue of the wheel,
        // which is done here in line; the rest is left to a call.
        const int timeStamp = passedTime + std::min(delay, NO_TIME_STAMP - passedTime);
        if (_firstFreeSlot == NO_SLOT || timeStamp - passedTime >= WHEEL_SIZE)
            return AddFarOrGrowing(timeStamp, action);
        const std::size_t index = WheelIndex(timeStamp);
        Queue& queue = _wheel[index];
        if (queue.firstSlot != NO_SLOT && queue.timeStamp != timeStamp)
            return AddFarOrGrowing(timeStamp, action);
        Enqueue(queue, index, timeStamp, Store(action));
        OnAdded(timeStamp);
    }
    int GetNearestTaskTimeStamp() const { return _nearestTimeStamp; }
    /// Runs every task of the nearest stamp.
    void ExecuteNearestTasks();

    /// A task is pending or running.
    bool HasTasks() const { return HasPendingTasks() || _executionLoopInProgress; }
    bool HasPendingTasks() const { return _pendingCount != 0; }

    /// Back to time 0, without telling the listener.
    void Clear();

    int passedTime = 0;
    IListener* listener = nullptr;

private:
    /// The next stretch of the clock, in ms, that has a list of tasks for each of its stamps. Nearly every task is due
    /// within it, so adding one and finding the next are a matter of a few steps.
    static constexpr int WHEEL_SIZE = 1024;
    static constexpr std::uint32_t NO_SLOT = UINT32_MAX;
    static constexpr std::size_t FAR_TASK_ROOM = 64;

    struct Task {
        /// The task of the same stamp that was added after it.
        std::uint32_t nextSlot;
        TaskAction action;
    };
    /// The tasks of one stamp, in the order of adding. The queue keeps their stamp, so that finding the next one reads
    /// the wheel alone.
    struct Queue {
        std::uint32_t firstSlot = NO_SLOT;
        std::uint32_t lastSlot = NO_SLOT;
        int timeStamp = NO_TIME_STAMP;
    };
    struct FarTask {
        int timeStamp;
        std::uint32_t slot;
    };

    static std::size_t WheelIndex(int timeStamp) { return static_cast<unsigned>(timeStamp) % WHEEL_SIZE; }

    void AddFarOrGrowing(int timeStamp, const TaskAction& action);
    std::uint32_t Store(const TaskAction& action) {
        ++_pendingCount;
        if (_firstFreeSlot == NO_SLOT) {
            _slots.push_back({NO_SLOT, action});
            return static_cast<std::uint32_t>(_slots.size() - 1);
        }
        const std::uint32_t slot = std::exchange(_firstFreeSlot, _slots[_firstFreeSlot].nextSlot);
        // Field by field: a whole task built first and then copied costs more than the rest of the call.
        Task& task = _slots[slot];
        task.nextSlot = NO_SLOT;
        task.action = action;
        return slot;
    }
    /// Puts the slot last in the queue, which holds nothing or tasks of that stamp.
    void Enqueue(Queue& queue, std::size_t index, int timeStamp, std::uint32_t slot) {
        if (queue.firstSlot == NO_SLOT) {
            queue = {slot, slot, timeStamp};
            _queuesInUse.Add(index);
        } else {
            _slots[std::exchange(queue.lastSlot, slot)].nextSlot = slot;
        }
    }
    void OnAdded(int timeStamp) {
        _nearestTimeStamp = std::min(_nearestTimeStamp, timeStamp);
        if (_pendingCount == 1 && !_executionLoopInProgress && listener)
            listener->OnTimeLineTaskListBecomeNotEmpty();
    }
    /// Frees the slot and gives back what it held.
    TaskAction Release(std::uint32_t slot) {
        --_pendingCount;
        _slots[slot].nextSlot = std::exchange(_firstFreeSlot, slot);
        return _slots[slot].action;
    }
    void FindNearestTimeStamp();

    /// Every pending task, by slot; a free slot links to the next free one.
    std::vector<Task> _slots;
    std::uint32_t _firstFreeSlot = NO_SLOT;
    /// By stamp modulo the wheel's size: each holds the tasks of one stamp alone, which lies at most a wheel's size
    /// past the clock of the moment it was added.
    std::vector<Queue> _wheel = std::vector<Queue>(WHEEL_SIZE);
    IndexSet _queuesInUse;
    /// The tasks that no queue can take, the next last: latest stamps first, and the tasks of one stamp in the reverse
    /// order of adding. A far task was added before any queued one of its stamp, so it runs before them.
    std::vector<FarTask> _farTasks;
    std::size_t _pendingCount = 0;
    int _nearestTimeStamp = NO_TIME_STAMP;
    bool _executionLoopInProgress = false;
};

} // namespace tallowby::match3
