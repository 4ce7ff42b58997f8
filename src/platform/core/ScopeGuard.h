#pragma once

#include <utility>

#include "platform/core/Guarded.h"

namespace tallowby::platform {

/// Runs a function when the scope is left, by whatever path: `ScopeGuard unlock([&] { Unlock(); });`
template <class Function>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Function function) : _function(std::move(function)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (_armed)
            Guarded(_function);
    }

    void Dismiss() { _armed = false; }

private:
    Function _function;
    bool _armed = true;
};

} // namespace tallowby::platform
