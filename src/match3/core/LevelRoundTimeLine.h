#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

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

    /// With a delay of 0 or less the action runs at once, inside this call.
    void AddAction(int delay, TaskAction action);
    int GetNearestTaskTimeStamp() const { return _tasks.empty() ? NO_TIME_STAMP : _tasks.back().timeStamp; }
    /// Runs every task of the nearest stamp.
    void ExecuteNearestTasks();

    /// A task is pending or running.
    bool HasTasks() const { return HasPendingTasks() || _executionLoopInProgress; }
    bool HasPendingTasks() const { return !_tasks.empty(); }

    /// Back to time 0, without telling the listener.
    void Clear();

    int passedTime = 0;
    IListener* listener = nullptr;

private:
    /// A waiting task's place in the order; its action stays put in its slot.
    struct Task {
        int timeStamp;
        std::uint32_t slot;
    };

    /// Takes a free slot for the action.
    std::uint32_t Store(const TaskAction& action);

    /// The next task last: latest stamps first, and the tasks of one stamp in the reverse order of adding. Most tasks
    /// are due soon, so an insertion mostly moves only the few small entries that are due sooner still.
    std::vector<Task> _tasks;
    /// The waiting tasks' actions, by slot, and the slots that are free.
    std::vector<TaskAction> _actions;
    std::vector<std::uint32_t> _freeSlots;
    bool _executionLoopInProgress = false;
};

} // namespace tallowby::match3
