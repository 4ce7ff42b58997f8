#pragma once

#include <exception>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Ends a task whose work is no longer wanted. It is never logged.
class CancelledError : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was cancelled"; }
};

/// Logs an error that nobody else will handle, unless it is a cancellation.
void ReportUnhandled(const std::exception_ptr& error) noexcept;

/// Calls `function`; an error that leaves it is logged and goes no further. Returns whether it ran to its end.
template <class Function>
bool Guarded(Function&& function) noexcept {
    try {
        function();
        return true;
    } catch (...) {
        ReportUnhandled(std::current_exception());
        return false;
    }
}

} // namespace tallowby::platform
