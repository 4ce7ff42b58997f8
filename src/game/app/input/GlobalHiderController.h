#pragma once

#include "platform/core/Guarded.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Blocks presses on screens and windows, with an invisible full-screen layer, while any lock is held.
class GlobalHiderController final : public Object, public Singleton<GlobalHiderController> {
public:
    void AddUiLock();
    void RemoveUiLock();
    bool IsLocked() const { return _uiInteractionLockCount > 0; }

private:
    int _uiInteractionLockCount = 0;
};

/// Holds one interface lock for as long as it exists.
class [[nodiscard]] UiLock {
public:
    UiLock() { _controller->AddUiLock(); }
    UiLock(const UiLock&) = delete;
    UiLock& operator=(const UiLock&) = delete;
    ~UiLock() {
        if (_controller)
            Guarded([this] { _controller->RemoveUiLock(); });
    }

private:
    Ref<GlobalHiderController> _controller = GlobalHiderController::Instance();
};

} // namespace tallowby::game
