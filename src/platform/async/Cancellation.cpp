/*
 * Carries a cancellation from a source to the tokens and handlers that share its state. A state is
 * cancelled once and stays so; starting afresh means a new state. Links and timers hold states
 * weakly, so neither keeps one alive.
 */
#include "platform/async/Cancellation.h"

#include "platform/async/Wait.h"

namespace tallowby::platform {
namespace {

using WeakState = std::weak_ptr<detail::CancellationState>;

void CancelState(const WeakState& weak) {
    const auto state = weak.lock();
    // The flag is set before the handlers run, so they see the cancellation and a nested cancel
    // returns at once.
    if (!state || std::exchange(state->cancelled, true))
        return;
    state->onCancel.Invoke();
    state->onCancel.Clear();
}

Task<> CancelLater(WeakState state, int milliseconds) {
    co_await RealDelay(milliseconds);
    CancelState(state);
}

} // namespace

Subscription CancellationToken::OnCancel(std::function<void()> handler) const {
    if (IsCancelled())
        handler();
    else if (_state)
        return _state->onCancel.Subscribe(std::move(handler));
    return {};
}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    for (const CancellationToken& token : tokens)
        source._state->links.push_back(token.OnCancel([state = WeakState(source._state)] { CancelState(state); }));
    return source;
}

void CancellationSource::Cancel() {
    CancelState(_state);
}

void CancellationSource::CancelAfter(int milliseconds) {
    CancelLater(_state, milliseconds).Forget();
}

CancellationToken CancellationSource::Restart() {
    // Swapping first lets handlers that look at this source find the new, uncancelled state.
    CancellationSource previous = std::exchange(*this, {});
    const CancellationToken token = Token();
    previous.Cancel();
    return token;
}

} // namespace tallowby::platform
