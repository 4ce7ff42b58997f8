#pragma once

#include <functional>

#include "game/data/common/TaskScope.h"
#include "platform/async/Task.h"

namespace tallowby::game {

/// Turns a burst of changes into one save, a fixed number of frames after the first of them.
class DeferredSave {
public:
    DeferredSave(int frames, std::function<void()> save) : _frames(frames), _save(std::move(save)) {}

    void Schedule();

private:
    Task<> SaveLater();

    int _frames;
    std::function<void()> _save;
    bool _isScheduled = false;
    TaskScope _tasks;
};

} // namespace tallowby::game
