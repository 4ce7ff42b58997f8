/*
 * Counts scaled frame time into one of two counters in a coroutine that Create starts. Play and
 * Pause gate the counting, and EnterEndCondition switches it to the other counter until Reset.
 */
#include "game/movies/TimeProcessor.h"

#include <stdexcept>

#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"

namespace tallowby::game {

std::shared_ptr<TimeProcessor> TimeProcessor::Create(CancellationToken token) {
    auto clock = std::make_shared<TimeProcessor>();
    clock->MoveTimer(std::move(token)).Forget();
    return clock;
}

void TimeProcessor::Reset() {
    movieTime = 0;
    timeFromEndConditionEntered = 0;
    _isEndConditionEntered = false;
}

void TimeProcessor::EnterEndCondition() {
    if (_isEndConditionEntered)
        throw std::logic_error("Time processor is in end condition already. Call Reset at first.");
    _isEndConditionEntered = true;
}

Task<> TimeProcessor::MoveTimer(CancellationToken token) {
    while (!token.IsCancelled()) {
        // If the ending begins at 12 seconds, movieTime stays at 12 while the other counter grows
        // from 0.
        if (_isPlaying)
            (_isEndConditionEntered ? timeFromEndConditionEntered : movieTime) += Time::Delta();
        co_await NextFrame(token);
    }
}

} // namespace tallowby::game
