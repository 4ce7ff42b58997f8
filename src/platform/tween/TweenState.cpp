/*
 * Keeps the time of single tweens and of sequences that nest them. Advance and Complete go through
 * Step, which runs Seek under a guard; Seek waits out the delay, calls Begin once, passes through
 * skipped loops and hands the eased share to Show. A sequence's Show turns that share back into a
 * time and calls Seek on its parts directly, so an error in a part reaches the outermost step and
 * aborts the whole sequence.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>

namespace tallowby::platform {

double TweenState::TotalDuration() const {
    if (settings.loops == ENDLESS)
        return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops make 6.5.
    return settings.delay + _duration * std::max(settings.loops, 1);
}

void TweenState::Advance(float seconds) {
    _elapsed += seconds * settings.timeScale;
    Step(_elapsed, true);
}

// `withCallbacks` silences what a sequence's parts would call; this tween's own onComplete runs
// either way.
void TweenState::Complete(bool withCallbacks) {
    if (settings.loops == ENDLESS)
        Kill();
    else if (IsActive())
        Step(TotalDuration(), withCallbacks);
}

void TweenState::Kill() {
    // The flag is set before anyone is told, so a second Kill from within OnKilled returns at
    // once.
    if (std::exchange(_killed, true))
        return;
    OnKilled();
    if (_ended)
        _ended->SetResult();
}

Task<> TweenState::WhenEnded() {
    if (!_ended)
        _ended.emplace();
    return _ended->GetTask();
}

void TweenState::Release() {
    // Set directly rather than through Kill, so neither OnKilled nor an awaiting task hears of it.
    _killed = true;
    settings.onUpdate = nullptr;
    settings.onComplete = nullptr;
}

void TweenState::Step(double time, bool withCallbacks) {
    if (!Guarded([&] { Seek(time, withCallbacks, true); }))
        Abort();
}

void TweenState::Seek(double time, bool withCallbacks, bool withCompletion) {
    CheckTarget();
    if (time < settings.delay && !_begun)
        return;
    if (!std::exchange(_begun, true))
        Begin();

    const bool atEnd = time >= TotalDuration();
    const double played = std::max(time - settings.delay, 0.0);
    int64_t loop = _duration > 0 ? static_cast<int64_t>(played / _duration) : 0;
    // Time 5 with delay 0.5, duration 2 and 3 loops is loop 2 at 0.5. At the very end the division
    // would give loop 3, so the last one is set by hand.
    if (atEnd)
        loop = std::max(settings.loops, 1) - 1;

    // Any callback on the way may kill or complete this tween.
    _completed = false;
    // A long step shows every skipped loop at its end, so that a sequence still fires the
    // callbacks in it. Going back to an earlier loop skips this and just sets the number.
    for (; _loop < loop && IsActive(); ++_loop) {
        ShowLoop(_duration, withCallbacks);
        if (settings.loopType == LoopType::Restart && IsActive())
            Rewind();
    }
    if (!IsActive())
        return;
    _loop = loop;
    ShowLoop(atEnd ? _duration : played - static_cast<double>(loop) * _duration, withCallbacks);
    if (settings.onUpdate && IsActive())
        settings.onUpdate();
    if (!atEnd || !IsActive())
        return;

    // Set before the callback, which therefore already finds the tween inactive.
    _completed = true;
    if (settings.onComplete && withCompletion)
        settings.onComplete();
    if (_ended)
        _ended->SetResult();
}

void TweenState::ShowLoop(double time, bool withCallbacks) {
    const float share = _duration > 0 ? static_cast<float>(time / _duration) : 1;
    // Mirrored before easing, so the way back retraces the same curve: share 0.25 of an odd loop
    // is eased as 0.75.
    const bool returning = settings.loopType == LoopType::Yoyo && _loop % 2 == 1;
    Show(ApplyEase(settings.ease, returning ? 1 - share : share, settings.overshoot), withCallbacks);
}

void TweenState::CheckTarget() const {
    if (!settings.target || *settings.target)
        return;
    if (settings.lostTargetError.empty())
        throw CancelledError();
    throw std::runtime_error(settings.lostTargetError);
}

// Does not call Begin again, so the start values stay those that were first read.
void TweenState::Restart() {
    if (!_begun || _killed)
        return;
    CheckTarget();
    _loop = 0;
    _completed = false;
    Rewind();
}

void TweenState::Abort() {
    // Taken out before Kill, which would otherwise report a normal end to whoever awaits the
    // tween.
    const auto ended = std::exchange(_ended, std::nullopt);
    Kill();
    if (ended)
        ended->SetCancelled();
}

void ValueTweenState::Release() {
    TweenState::Release();
    _begin = nullptr;
    _apply = nullptr;
}

void SequenceState::Add(double time, TweenState& tween) {
    if (&tween == this || tween._nested || tween._begun || tween.settings.loops == ENDLESS)
        throw std::logic_error("a sequence takes only finite tweens that have not started and belong to no other");
    // Taken while the delay is still in place: at time 1, delay 0.5 and duration 2 give a part
    // from 1.5 to 3.5.
    const double end = time + tween.TotalDuration();
    Reserve(time, end);
    // The delay moves into the start time, so that parts begin in their true order.
    Place({time + std::exchange(tween.settings.delay, 0.0f), end, tween.shared_from_this()});
    tween._nested = true;
}

void SequenceState::Add(double time, std::function<void()> callback) {
    Reserve(time, time);
    Place({time, time, nullptr, std::move(callback)});
}

void SequenceState::AddInterval(float seconds) {
    Reserve(_duration, _duration + seconds);
}

void SequenceState::Release() {
    TweenState::Release();
    for (const Part& part : std::exchange(_parts, {}))
        if (part.tween)
            part.tween->Release();
}

void SequenceState::Reserve(double start, double end) {
    if (HasBegun() || IsNested())
        throw std::logic_error("a sequence must be filled before it starts or joins another");
    _lastAddedTime = start;
    _duration = std::max(_duration, end);
}

void SequenceState::Place(Part part) {
    // The upper bound puts a part behind those with the same start, which keeps the order of
    // adding.
    const auto after = std::ranges::upper_bound(_parts, part.start, {}, &Part::start);
    _parts.insert(after, std::move(part));
}

void SequenceState::Show(float progress, bool withCallbacks) {
    const double time = progress * _duration;
    // An equal time counts as forward, so that parts starting at 0 are reached by a first step to
    // 0.
    if (time >= std::exchange(_time, time))
        RunForward(time, withCallbacks);
    else
        RunBackward(time);
}

void SequenceState::Rewind() {
    _time = 0;
    RunBackward(std::numeric_limits<double>::lowest());
}

void SequenceState::OnKilled() {
    for (const Part& part : _parts)
        if (part.tween)
            part.tween->Kill();
}

void SequenceState::RunForward(double time, bool withCallbacks) {
    for (Part& part : _parts) {
        if (part.start > time || !IsActive())
            return;
        const bool reachedBefore = std::exchange(part.reached, true);
        // A part that is stepped over whole is still taken to its exact end.
        if (part.tween && part.tween->IsActive())
            part.tween->Seek(time >= part.end ? part.tween->TotalDuration() : time - part.start, withCallbacks,
                             withCallbacks);
        else if (part.callback && !reachedBefore && withCallbacks)
            part.callback();
    }
}

void SequenceState::RunBackward(double time) {
    // Later parts are undone first, so where two change the same value, the earlier one's start
    // value is what remains.
    for (Part& part : std::views::reverse(_parts)) {
        if (!part.reached || !IsActive())
            continue;
        if (time <= part.start) {
            part.reached = false;
            // A callback starts and ends at the same time, so it never gets to the second branch,
            // which needs a tween. That branch checks only for killed parts, because Seek brings a
            // completed one back to life.
            if (part.tween)
                part.tween->Restart();
        } else if (time < part.end && !part.tween->_killed) {
            part.tween->Seek(time - part.start, false, false);
        }
    }
}

} // namespace tallowby::platform
