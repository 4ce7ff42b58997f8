#pragma once

#include <functional>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::platform {

// The waits below are ended by the frame loop, never inside the call that starts them. A wait whose token is
// cancelled throws `CancelledError`: at once if it already was, otherwise at the loop's next look.

Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrames(int frames, CancellationToken token = {});

/// In scaled time.
Task<> Delay(int milliseconds, CancellationToken token = {});
/// In scaled time.
Task<> DelaySeconds(float seconds, CancellationToken token = {});
/// In real time, whatever the time scale.
Task<> RealDelay(int milliseconds, CancellationToken token = {});

/// Tests `condition` once a frame. An error that it throws ends the wait with that error.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

/// Resumes once the frame has been drawn.
Task<> EndOfFrame(CancellationToken token = {});

/// Ends when all have ended, with the first error among them if there is one.
Task<> WhenAll(std::vector<Task<>> tasks);

/// Ends as `task` does, or as cancelled when `token` is. The task itself runs on.
Task<> WithCancellation(Task<> task, CancellationToken token);

/// Awaits `task` and tells whether it was cancelled, instead of throwing.
Task<bool> WasCancelled(Task<> task);

} // namespace tallowby::platform
