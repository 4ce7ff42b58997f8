/*
 * Builds waits on the frame loop and combines tasks. A wait becomes a condition that the loop
 * tests in one phase: Tasks, or EndOfFrame for the end of the frame. The functions that merely
 * start a wait hand on the loop's task and are not coroutines; those that combine tasks are, and
 * the tasks given to them are already running.
 */
#include "platform/async/Wait.h"

#include "platform/async/FrameLoop.h"

namespace tallowby::platform {
namespace {

/// Summed frame times fall a hair short of round numbers, which must not cost a whole frame.
constexpr double TIME_SLACK = 1e-6;

Task<> WaitForTime(double (*now)(), double seconds, CancellationToken token) {
    // A 500 ms delay begun at 2.0 s ends in the first later frame whose Tasks phase finds the time
    // at 2.499999 s or more. The frame test makes even a delay of 0 last until another frame.
    const double end = now() + seconds - TIME_SLACK;
    const int startFrame = Time::FrameCount();
    return WaitUntil([=] { return Time::FrameCount() > startFrame && now() >= end; }, std::move(token));
}

Task<> WaitForPhase(Phase phase, CancellationToken token) {
    return FrameLoop::Instance().Wait(phase, [] { return true; }, std::move(token));
}

Task<> Forward(Task<> task, CompletionSource<> target) {
    try {
        co_await task;
        target.SetResult();
    } catch (...) {
        // After a cancellation the outcome can no longer take the error. Rethrown, it stays in
        // this unawaited task, whose state reports it when it is destroyed.
        if (!target.SetError(std::current_exception()))
            throw;
    }
}

} // namespace

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Task<> DelayFrames(int frames, CancellationToken token) {
    return WaitUntil([end = Time::FrameCount() + frames] { return Time::FrameCount() >= end; }, std::move(token));
}

Task<> Delay(int milliseconds, CancellationToken token) {
    return WaitForTime(Time::Now, milliseconds / 1000.0, std::move(token));
}

Task<> DelaySeconds(float seconds, CancellationToken token) {
    return WaitForTime(Time::Now, seconds, std::move(token));
}

Task<> RealDelay(int milliseconds, CancellationToken token) {
    return WaitForTime(Time::Real, milliseconds / 1000.0, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return FrameLoop::Instance().Wait(Phase::Tasks, std::move(condition), std::move(token));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

Task<> EndOfFrame(CancellationToken token) {
    return WaitForPhase(Phase::EndOfFrame, std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstError;
    // First means first in the list, not in time: if the second task fails before the first one
    // does, the first one's error is still the one thrown and the second's is reported.
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (firstError)
                ReportUnhandled(std::current_exception());
            else
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

Task<> WithCancellation(Task<> task, CancellationToken token) {
    const CompletionSource<> outcome;
    // Subscribed before forwarding, so that a token already cancelled wins even over a task that
    // is already done.
    const Subscription onCancel = token.OnCancel([outcome] { outcome.SetCancelled(); });
    Forward(task, outcome).Forget();
    co_await outcome.GetTask();
}

Task<bool> WasCancelled(Task<> task) {
    try {
        co_await task;
        co_return false;
    } catch (const CancelledError&) {
        co_return true;
    }
}

} // namespace tallowby::platform
