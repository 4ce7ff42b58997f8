/*
 * The first Schedule starts a delayed save, and further calls do nothing until it is due.
 */
#include "game/data/player/DeferredSave.h"

#include "platform/async/Wait.h"

namespace tallowby::game {

void DeferredSave::Schedule() {
    if (!std::exchange(_isScheduled, true))
        SaveLater().Forget();
}

Task<> DeferredSave::SaveLater() {
    co_await DelayFrames(_frames, _tasks.Token());
    // Cleared before saving, so that a change made during the save schedules another.
    _isScheduled = false;
    _save();
}

} // namespace tallowby::game
