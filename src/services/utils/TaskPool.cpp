/*
 * Keeps a bounded set of running tasks topped up from a frame callback, which is live from
 * construction until Stop.
 */
#include "services/utils/TaskPool.h"

#include "platform/async/FrameLoop.h"

namespace tallowby::utils {

TaskPool::TaskPool(size_t capacity, int framesDelay, StartNext startNext)
    : _capacity(capacity), _framesDelay(framesDelay), _startNext(std::move(startNext)),
      _frames(FrameLoop::Instance().On(Phase::Tasks).Subscribe([this] { OnFrame(); })) {}

void TaskPool::Stop() {
    _frames.Reset();
    _tasks.clear();
}

void TaskPool::OnFrame() {
    // With a delay of 3, calls 1 and 2 return here and call 3 does the work.
    if (++_framesWaited < _framesDelay)
        return;
    _framesWaited = 0;
    std::erase_if(_tasks, [](const Task<>& task) { return task.IsDone(); });
    while (_tasks.size() < _capacity) {
        const std::optional<Task<>> task = _startNext();
        if (!task)
            break;
        // A task that ended at once takes no slot, so the loop asks again.
        if (!task->IsDone())
            _tasks.push_back(*task);
    }
}

} // namespace tallowby::utils
