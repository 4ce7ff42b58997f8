#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/core/Event.h"

namespace tallowby::platform {

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase {
    ~TaskStateBase();

    /// Marks the task as ended and resumes whoever awaits it.
    void Finish();
    void RethrowError();

    bool done = false;
    bool errorObserved = false;
    std::exception_ptr error;
    Event<> finished;
};

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState : TaskStateBase {
    std::optional<TaskValue<T>> value;
};

/// Suspends a coroutine until a task ends; lets go of that task if the coroutine is destroyed first.
class AwaiterBase {
public:
    explicit AwaiterBase(std::shared_ptr<TaskStateBase> state) : _state(std::move(state)) {}

    bool await_ready() const { return !_state || _state->done; }
    void await_suspend(std::coroutine_handle<> waiter);

protected:
    std::shared_ptr<TaskStateBase> _state;

private:
    Subscription _resume;
};

/// Every unfinished coroutine is listed, so that those still waiting at shutdown can be destroyed.
class PromiseBase {
public:
    PromiseBase(const PromiseBase&) = delete;

    struct FinalAwaiter : std::suspend_always {
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept {
            coroutine.promise().DestroyAndFinish();
        }
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() { _state->error = std::current_exception(); }

    static void DestroyAll();

protected:
    explicit PromiseBase(std::shared_ptr<TaskStateBase> state);
    ~PromiseBase();

    std::shared_ptr<TaskStateBase> _state;
    std::shared_ptr<const void> _owner;
    std::coroutine_handle<> _coroutine;

private:
    void DestroyAndFinish() noexcept;

    PromiseBase* _older = nullptr;
    PromiseBase* _newer = nullptr;
};

template <class T>
struct PromiseResult : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { static_cast<TaskState<T>&>(*_state).value.emplace(std::move(value)); }
};

template <>
struct PromiseResult<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() const {}
};

template <class T>
struct Promise : PromiseResult<T> {
    Promise() : PromiseResult<T>(std::make_shared<TaskState<T>>()) {}

    /// Chosen for member coroutines of shared-owned objects.
    template <class Self, class... Args>
        requires requires(Self& self) { self.weak_from_this(); }
    explicit Promise(Self& self, Args&...) : Promise() {
        this->_owner = self.weak_from_this().lock();
    }

    Task<T> get_return_object() {
        this->_coroutine = std::coroutine_handle<Promise>::from_promise(*this);
        return Task<T>(std::static_pointer_cast<TaskState<T>>(this->_state));
    }
};

} // namespace detail

/// The result of a coroutine, which starts at once and runs up to its first wait.
///
/// A task is a handle: it can be copied, stored and awaited by several, and the coroutine runs on without it. An
/// error that nobody awaited is logged. Coroutines take their parameters by value and are never capturing lambdas.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    /// A task that has already ended, for functions that turn out to have nothing to wait for: `return {};`
    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool IsDone() const { return !_state || _state->done; }

    /// The value of a task that is done; rethrows its error.
    T Result() const { return Awaiter(_state).await_resume(); }

    /// Says that the task is meant to run on unawaited.
    void Forget() const {}

    auto operator co_await() const { return Awaiter(_state); }

private:
    struct Awaiter : detail::AwaiterBase {
        using AwaiterBase::AwaiterBase;

        T await_resume() const {
            if (_state)
                _state->RethrowError();
            if constexpr (!std::is_void_v<T>) {
                T& value = static_cast<detail::TaskState<T>&>(*_state).value.value();
                if constexpr (std::is_copy_constructible_v<T>)
                    return value;
                else
                    return std::move(value);
            }
        }
    };

    std::shared_ptr<detail::TaskState<T>> _state;
};

/// A task that is ended by hand. The first outcome holds; those waiting resume inside the call that sets it.
/// Copies share one task.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->done; }

    /// Returns false if the task had already ended.
    bool SetResult(detail::TaskValue<T> value) const {
        if (IsDone())
            return false;
        _state->value.emplace(std::move(value));
        return Finish();
    }
    bool SetResult() const
        requires std::is_void_v<T>
    {
        return SetResult({});
    }
    bool SetError(std::exception_ptr error) const {
        if (IsDone())
            return false;
        _state->error = std::move(error);
        return Finish();
    }
    bool SetCancelled() const { return SetError(std::make_exception_ptr(CancelledError())); }

private:
    bool Finish() const {
        // A waiter may well destroy this source.
        std::shared_ptr(_state)->Finish();
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> _state = std::make_shared<detail::TaskState<T>>();
};

/// Destroys every waiting coroutine without resuming it. Scope guards run. For shutdown only.
void AbandonAllTasks();

} // namespace tallowby::platform
