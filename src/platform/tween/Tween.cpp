/*
 * Forwards what is asked of a handle to the tween state it shares with its copies, and turns the
 * sequence calls into parts added at a time. Handles hold only a pointer, so methods that change
 * the tween are still const.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>

#include "platform/tween/TweenState.h"

namespace tallowby::platform {
namespace {

// A coroutine, so it takes its parameters by value: they must outlast the caller's expression.
Task<> AwaitEnd(TweenHandle tween, Task<> end, CancellationToken token, OnCancel onCancel) {
    // Read before subscribing, so that only a token cancelled to begin with throws here. A later
    // cancellation stops the tween and lets the wait end normally.
    const bool cancelledBefore = token.IsCancelled();
    const Subscription stop =
        token.OnCancel([tween, onCancel] { onCancel == OnCancel::Complete ? tween.Complete() : tween.Kill(); });
    if (cancelledBefore)
        throw CancelledError();
    co_await end;
}

// Throws `std::bad_cast` if the state is not a sequence's.
SequenceState& Parts(TweenState& state) {
    return dynamic_cast<SequenceState&>(state);
}

} // namespace

bool TweenHandle::IsActive() const {
    return _state && _state->IsActive();
}

float TweenHandle::TotalDuration() const {
    return _state ? static_cast<float>(_state->TotalDuration()) : 0;
}

// Both work on a copy of the pointer, since a callback or a resumed task may well overwrite this handle.

void TweenHandle::Kill() const {
    if (const auto state = _state)
        state->Kill();
}

void TweenHandle::Complete(bool withCallbacks) const {
    if (const auto state = _state)
        state->Complete(withCallbacks);
}

Task<> TweenHandle::Await(CancellationToken token, OnCancel onCancel) const {
    // `IsActive` is false for an empty handle too, so `_state` is followed only when set.
    return AwaitEnd(*this, IsActive() ? _state->WhenEnded() : Task<>(), std::move(token), onCancel);
}

// The setters come through here as well, so unlike `Kill` they throw on an empty handle.
TweenState& TweenHandle::State() const {
    if (!_state)
        throw std::logic_error("the handle points at no tween");
    return *_state;
}

TweenSettings& TweenHandle::Settings() const {
    return State().settings;
}

Sequence Sequence::Append(const Tween& tween) const {
    // The sequence's length before the addition is the start of the new part.
    Parts(State()).Add(State().Duration(), tween.State());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    Parts(State()).AddInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    Parts(State()).Add(State().Duration(), std::move(callback));
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    SequenceState& parts = Parts(State());
    parts.Add(parts.LastAddedTime(), tween.State());
    return *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    Parts(State()).Add(time, tween.State());
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
    Parts(State()).Add(time, std::move(callback));
    return *this;
}

} // namespace tallowby::platform
