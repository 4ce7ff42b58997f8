#pragma once

#include "platform/async/Cancellation.h"

namespace tallowby::game {

/// Ends the tasks of an object that is not shared-owned: a wait on `Token()` never returns into a destroyed owner.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { _source.Cancel(); }

    CancellationToken Token() const { return _source.Token(); }

private:
    CancellationSource _source;
};

} // namespace tallowby::game
