#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/tween/Ease.h"

namespace tallowby::platform {

class Sequence;
class TweenState;

enum class LoopType { Restart, Yoyo };

/// What cancelling its token does to an awaited tween.
enum class OnCancel { Kill, Complete };

/// The loop count of a tween that runs until it is killed.
inline constexpr int ENDLESS = -1;

/// What the setters of `FluentTween` store.
struct TweenSettings {
    Ease ease = DEFAULT_EASE;
    float overshoot = DEFAULT_OVERSHOOT;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float timeScale = 1;
    bool realTime = false;
    std::optional<Ref<Object>> target;
    std::string lostTargetError;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

/// Points at a tween, or at none. Copies share the tween, which runs on without them. Killing, completing or awaiting
/// none, or a tween that has ended, does nothing, so there is no need to ask first.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    /// Whether it has neither completed nor been killed.
    bool IsActive() const;
    /// Seconds until it completes, counted from its creation: the delay and all loops.
    float TotalDuration() const;

    /// Stops it where it stands. Its completion action does not run.
    void Kill() const;
    /// Jumps to the end and runs its completion action; the callbacks inside a sequence run too if `withCallbacks`.
    /// An endless tween is killed instead.
    void Complete(bool withCallbacks = true) const;

    /// Ends when the tween completes or is killed, even if that is `token`'s doing. Ends as cancelled if `token` is
    /// cancelled to begin with, or if the tween fails or loses its target.
    Task<> Await(CancellationToken token = {}, OnCancel onCancel = OnCancel::Kill) const;
    auto operator co_await() const { return Await().operator co_await(); }

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class Sequence;

    /// Throws for none.
    TweenState& State() const;
    TweenSettings& Settings() const;

    std::shared_ptr<TweenState> _state;
};

/// The setters that tweens and sequences share. Each returns the handle, for chaining.
template <class Self>
class FluentTween : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    /// `overshoot` shapes the back eases only.
    Self SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT) const {
        return Set(&TweenSettings::ease, ease).Set(&TweenSettings::overshoot, overshoot);
    }
    /// Waited once, before the first loop.
    Self SetDelay(float seconds) const { return Set(&TweenSettings::delay, seconds); }
    /// Plays it `count` times, or `ENDLESS`ly. With `Yoyo`, there and back count as two.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        return Set(&TweenSettings::loops, count).Set(&TweenSettings::loopType, type);
    }
    /// May be changed while it runs. Inside a sequence, the outermost sequence's scale and clock count.
    Self SetTimeScale(float scale) const { return Set(&TweenSettings::timeScale, scale); }
    /// Makes it ignore the frame loop's time scale.
    Self SetRealTime() const { return Set(&TweenSettings::realTime, true); }

    /// Lets `tween::KillAll(target)` reach it, and kills it when `target` is destroyed. Give a sequence or delayed
    /// call whose callbacks capture `this` that object as its target.
    Self SetTarget(Ref<Object> target) const { return Set(&TweenSettings::target, std::move(target)); }
    /// Makes the loss of its target an error with this text. Otherwise it just ends.
    Self RequireTarget(std::string error) const { return Set(&TweenSettings::lostTargetError, std::move(error)); }

    /// Runs after every step, the last included.
    Self OnUpdate(std::function<void()> action) const { return Set(&TweenSettings::onUpdate, std::move(action)); }
    /// Runs after the last loop. Inside a looping sequence, that is each time it ends while running forward.
    Self OnComplete(std::function<void()> action) const { return Set(&TweenSettings::onComplete, std::move(action)); }

private:
    template <class T>
    const Self& Set(T TweenSettings::* setting, std::type_identity_t<T> value) const {
        Settings().*setting = std::move(value);
        return static_cast<const Self&>(*this);
    }
};

/// A change over time, made by one of the functions in Tweens.h. It starts by itself at the next tween step, reads its
/// start value when its delay is over, and counts seconds of scaled time. An error in a step or callback is logged
/// and kills it.
class Tween : public FluentTween<Tween> {
public:
    using FluentTween::FluentTween;
    Tween(const Sequence& sequence);
};

/// Tweens and callbacks on one line of time, made by `tween::NewSequence()` and filled before its first step.
///
/// A tween handed to it belongs to it from then on and must have its delay and loops set already. When a part fails
/// or loses its target, the whole sequence is killed. Its own ease, linear by default, bends the time of all parts.
class Sequence : public FluentTween<Sequence> {
public:
    using FluentTween::FluentTween;

    /// Adds at the end.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    /// Adds at the start of whatever was added last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence InsertCallback(float time, std::function<void()> callback) const;
};

inline Tween::Tween(const Sequence& sequence) {
    TweenHandle::operator=(sequence);
}

} // namespace tallowby::platform
