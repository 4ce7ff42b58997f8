#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Object.h"

namespace tallowby::game {

/// The movie clock. Everything timed in a movie counts it, so that pausing the movie freezes all of it at once.
///
/// Until the ending begins it counts movie time; from then on, time since the ending began. Make it with
/// `std::make_shared`; it counts once a frame, in scaled time, until its token is cancelled.
class TimeProcessor final : public Object {
public:
    static std::shared_ptr<TimeProcessor> Create(CancellationToken token);

    void Play() { _isPlaying = true; }
    void Pause() { _isPlaying = false; }
    bool IsPlaying() const { return _isPlaying; }

    /// Both times back to 0 and the ending left; playing or not stays as it was.
    void Reset();
    /// Throws if the ending has begun already.
    void EnterEndCondition();

    float movieTime = 0;
    float timeFromEndConditionEntered = 0;

private:
    Task<> MoveTimer(CancellationToken token);

    bool _isPlaying = false;
    bool _isEndConditionEntered = false;
};

} // namespace tallowby::game
