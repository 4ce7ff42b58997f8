/*
 * Ends coroutines, resumes those that await them and destroys the rest at shutdown. While a
 * coroutine exists, its promise sits in a doubly linked list headed by newestPromise. The list and
 * the flag have no lock, so tasks must stay on one thread.
 */
#include "platform/async/Task.h"

namespace tallowby::platform {
namespace detail {
namespace {

PromiseBase* newestPromise = nullptr;
bool abandoning = false;

} // namespace

TaskStateBase::~TaskStateBase() {
    if (error && !errorObserved)
        ReportUnhandled(error);
}

void TaskStateBase::Finish() {
    done = true;
    finished.Invoke();
    finished.Clear();
}

void TaskStateBase::RethrowError() {
    errorObserved = true;
    if (error)
        std::rethrow_exception(error);
}

void AwaiterBase::await_suspend(std::coroutine_handle<> waiter) {
    _resume = _state->finished.Subscribe([waiter] {
        if (!abandoning)
            waiter.resume();
    });
}

PromiseBase::PromiseBase(std::shared_ptr<TaskStateBase> state) : _state(std::move(state)), _older(newestPromise) {
    if (_older)
        _older->_newer = this;
    newestPromise = this;
}

PromiseBase::~PromiseBase() {
    if (_older)
        _older->_newer = _newer;
    (_newer ? _newer->_older : newestPromise) = _older;
}

void PromiseBase::DestroyAndFinish() noexcept {
    // Held here because destroying the coroutine destroys its promise, and with it the promise's
    // own hold on the state.
    const auto state = _state;
    _coroutine.destroy();
    state->Finish();
}

void PromiseBase::DestroyAll() {
    // Destroying a coroutine runs its scope guards, which may end tasks that others await; the
    // flag keeps those others from being resumed.
    abandoning = true;
    while (newestPromise)
        newestPromise->_coroutine.destroy();
    abandoning = false;
}

} // namespace detail

void AbandonAllTasks() {
    detail::PromiseBase::DestroyAll();
}

} // namespace tallowby::platform
