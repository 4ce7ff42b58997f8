/*
 * Adds up the frame time and drives the model, the scheduler and the juggler from that one sum.
 */
#include "game/level/clock/M3EngineUpdater.h"

#include "game/level/clock/M3Juggler.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "match3/rules/LevelRound.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"

namespace tallowby::game {

Task<> M3EngineUpdater::ProcessUpdates(CancellationToken token) {
    constexpr float MS_PER_SECOND = 1000;
    for (;; co_await NextFrame(token)) {
        passedTime += Time::Delta() * MS_PER_SECOND;
        // The model takes whole milliseconds; the difference of totals keeps the fractions. At
        // 33.4 with the model at 16, it advances by 17.
        _levelRound.Update(static_cast<int>(passedTime) - _levelRound.PassedTime());
        M3TimeLineScheduler::Instance().Update(passedTime / MS_PER_SECOND);
        M3Juggler::Instance().Update();
    }
}

} // namespace tallowby::game
