#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace tallowby::platform {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    Event<> onCancel;
    std::vector<Subscription> links;
};
} // namespace detail

/// Tells a task that its work is no longer wanted. An empty token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const { return _state && _state->cancelled; }
    void ThrowIfCancelled() const {
        if (IsCancelled())
            throw CancelledError();
    }
    /// Calls `handler` on cancellation, or at once if that has already happened.
    Subscription OnCancel(std::function<void()> handler) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

/// Hands out tokens and cancels them. Copies share one state, and destroying a source cancels nothing.
class CancellationSource {
public:
    /// A source that is also cancelled when any of `tokens` is.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancelled() const { return _state->cancelled; }

    void Cancel();
    /// Cancels after that much real time.
    void CancelAfter(int milliseconds);
    /// Cancels the tokens handed out so far and starts afresh; returns a new token.
    CancellationToken Restart();

private:
    std::shared_ptr<detail::CancellationState> _state = std::make_shared<detail::CancellationState>();
};

} // namespace tallowby::platform
