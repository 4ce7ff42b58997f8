#pragma once

#include <unordered_map>

#include "game/data/common/TaskScope.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Collider;
} // namespace tallowby::platform

namespace tallowby::game {

class ClickableObjectHandler;

/// Passes taps on the island to the part that was hit. Only the nearest collider counts, and the interface hides none.
class ClickableObjectInputHandler final : public Singleton<ClickableObjectInputHandler> {
public:
    ClickableObjectInputHandler();

    /// It starts switched off.
    void SetActive(bool isActive) { _dispatching = isActive; }

    void AddObjectHandler(ClickableObjectHandler& handler);
    void RemoveObjectHandler(const ClickableObjectHandler& handler);

private:
    Task<> WatchTaps(CancellationToken token);
    void DispatchTap() const;

    std::unordered_map<const Collider*, Ref<ClickableObjectHandler>> _objectHandlersByCollider;
    bool _dispatching = false;
    TaskScope _tasks;
};

} // namespace tallowby::game
