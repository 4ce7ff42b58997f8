#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Tween.h"

namespace tallowby::platform {

/// What a tween handle points at: the time keeping that all kinds of tween share. Only this folder uses it.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    virtual ~TweenState() = default;

    TweenSettings settings;

    bool IsActive() const { return !_killed && !_completed; }
    /// Whether a sequence moves it, rather than the runner.
    bool IsNested() const { return _nested; }
    /// Of one loop, without the delay.
    double Duration() const { return _duration; }
    double TotalDuration() const;

    void Advance(float seconds);
    void Complete(bool withCallbacks);
    void Kill();
    Task<> WhenEnded();

    /// Drops the callbacks, which often hold the tween's own handle. Not to be called during a step.
    virtual void Release();

protected:
    explicit TweenState(double duration) : _duration(std::max(duration, 0.0)) {}

    bool HasBegun() const { return _begun; }

    /// Reads the start values.
    virtual void Begin() {}
    /// Shows the eased share of one loop.
    virtual void Show(float progress, bool withCallbacks) = 0;
    /// Goes back to before the start of a loop, without callbacks.
    virtual void Rewind() = 0;
    /// Told once the tween has been killed.
    virtual void OnKilled() {}

    double _duration;

private:
    friend class SequenceState;

    /// `Seek` as an outermost step: an error is logged and aborts the tween.
    void Step(double time, bool withCallbacks);
    /// Moves to `time`, counted from the start of the delay, passing through every loop on the way.
    void Seek(double time, bool withCallbacks, bool withCompletion);
    void ShowLoop(double time, bool withCallbacks);
    void CheckTarget() const;
    void Restart();
    void Abort();

    double _elapsed = 0;
    int64_t _loop = 0;
    bool _begun = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
    std::optional<CompletionSource<>> _ended;
};

/// Hands its progress to a function.
class ValueTweenState final : public TweenState {
public:
    using Apply = std::function<void(float progress)>;

    /// `begin` is called when the tween starts.
    ValueTweenState(float duration, std::function<Apply()> begin) : TweenState(duration), _begin(std::move(begin)) {}

    void Release() override;

private:
    void Begin() override { _apply = _begin(); }
    void Show(float progress, bool) override { _apply(progress); }
    void Rewind() override { _apply(0); }

    std::function<Apply()> _begin;
    Apply _apply;
};

class SequenceState final : public TweenState {
public:
    SequenceState() : TweenState(0) { settings.ease = Ease::Linear; }

    void Add(double time, TweenState& tween);
    void Add(double time, std::function<void()> callback);
    void AddInterval(float seconds);
    double LastAddedTime() const { return _lastAddedTime; }

    void Release() override;

private:
    /// A tween, or else a callback.
    struct Part {
        double start;
        double end;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool reached = false;
    };

    void Reserve(double start, double end);
    void Place(Part part);
    void Show(float progress, bool withCallbacks) override;
    void Rewind() override;
    void OnKilled() override;
    void RunForward(double time, bool withCallbacks);
    void RunBackward(double time);

    /// In order of their start, then of adding.
    std::vector<Part> _parts;
    double _lastAddedTime = 0;
    double _time = 0;
};

} // namespace tallowby::platform
