/*
 * Advances the time figures once a frame, then takes the steps in order: each invokes its event
 * and then looks at its waits. A wait pairs a condition and a token with a completion source, and
 * ending that source resumes the awaiting coroutine right there, inside the phase. A wait for a
 * phase still to come can therefore end in the same frame.
 */
#include "platform/async/FrameLoop.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace tallowby::platform {

FrameLoop::FrameLoop(const Clock& clock, uint64_t randomSeed)
    : _clock(clock), _startSeconds(clock.Seconds()), _frameSeconds(_startSeconds) {
    Random::Shared() = Random(randomSeed);
}

FrameLoop::~FrameLoop() {
    AbandonAllTasks();
}

void FrameLoop::RunFrame() {
    AdvanceTime();
    for (Step& step : _steps) {
        step.event.Invoke();
        ResumeWaiters(step.waiters);
    }
}

Task<> FrameLoop::Wait(Phase phase, std::function<bool()> condition, CancellationToken token) {
    const CompletionSource<> source;
    if (token.IsCancelled())
        source.SetCancelled();
    else
        StepOf(phase).waiters.push_back({std::move(condition), std::move(token), source});
    return source.GetTask();
}

void FrameLoop::ForgetWaits() {
    for (Step& step : _steps)
        step.waiters.clear();
}

void FrameLoop::AdvanceTime() {
    const double previous = std::exchange(_frameSeconds, _clock.Seconds());
    // A gap of 2 s counts as 1/3 s, or 1/6 s in scaled time at scale 0.5. The rest is dropped, not
    // caught up later, since _frameSeconds has already moved on in full.
    _unscaledDelta = std::min(_frameSeconds - previous, MAX_DELTA);
    _delta = _unscaledDelta * _scale;
    _unscaledNow += _unscaledDelta;
    _now += _delta;
    ++_frameCount;
}

void FrameLoop::ResumeWaiters(std::vector<Waiter>& waiters) {
    if (waiters.empty())
        return;

    // Waits begun by the tasks resumed here gather in `waiters` and are first looked at in the next frame.
    std::vector<Waiter> current = std::exchange(waiters, {});
    for (const Waiter& waiter : current) {
        try {
            if (waiter.token.IsCancelled())
                waiter.source.SetCancelled();
            else if (waiter.condition())
                waiter.source.SetResult();
        } catch (...) {
            waiter.source.SetError(std::current_exception());
        }
    }
    // What still waits goes ahead of the waits begun meanwhile, which keeps them in the order in
    // which they began.
    std::erase_if(current, [](const Waiter& waiter) { return waiter.source.IsDone(); });
    std::ranges::move(waiters, std::back_inserter(current));
    waiters = std::move(current);
}

double Time::Real() {
    const FrameLoop& loop = FrameLoop::Instance();
    return loop._clock.Seconds() - loop._startSeconds;
}

void Time::SetScale(float scale) {
    FrameLoop::Instance()._scale = std::clamp(scale, 0.0f, 100.0f);
}

} // namespace tallowby::platform
