#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/async/Task.h"

namespace tallowby::utils {

/// Works a queue off a few tasks at a time. Every `framesDelay` frames it forgets the tasks that have ended and asks
/// `startNext` for new ones, until it is full or gets none.
class TaskPool {
public:
    using StartNext = std::function<std::optional<Task<>>()>;

    TaskPool(size_t capacity, int framesDelay, StartNext startNext);
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// A task that has ended still counts until the next look.
    bool IsBusy() const { return !_tasks.empty(); }
    /// For good. Running tasks are let go, not cancelled.
    void Stop();

private:
    void OnFrame();

    size_t _capacity;
    int _framesDelay;
    int _framesWaited = 0;
    StartNext _startNext;
    std::vector<Task<>> _tasks;
    Subscription _frames;
};

} // namespace tallowby::utils
