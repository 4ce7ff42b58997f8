#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::match3 {
class LevelRound;
}

namespace tallowby::game {

/// The level's clock. Once a frame it advances the model, then the scheduler, then the juggler. An error in any of
/// them is logged and stops it.
class M3EngineUpdater final : public Singleton<M3EngineUpdater> {
public:
    explicit M3EngineUpdater(match3::LevelRound& levelRound) : _levelRound(levelRound) {}
    ~M3EngineUpdater() { Stop(); }

    /// The first step runs inside this call.
    void Start() { ProcessUpdates(_cancellation.Restart()).Forget(); }
    void Stop() { _cancellation.Cancel(); }
    void Clear() { passedTime = 0; }

    /// Milliseconds of scaled time since the round started.
    float passedTime = 0;

private:
    Task<> ProcessUpdates(CancellationToken token);

    match3::LevelRound& _levelRound;
    CancellationSource _cancellation;
};

} // namespace tallowby::game
