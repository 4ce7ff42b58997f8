#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {

class FrameLoop;
class TweenState;

/// Steps every tween once a frame, oldest first.
class TweenRunner : public Singleton<TweenRunner> {
public:
    explicit TweenRunner(FrameLoop& loop);
    /// Drops the tweens that still run, without resuming whoever awaits them.
    ~TweenRunner();

    void Add(std::shared_ptr<TweenState> tween) { _tweens.push_back(std::move(tween)); }
    void KillAll(const Object* target);

private:
    void Update();
    void DropEnded();

    std::vector<std::shared_ptr<TweenState>> _tweens;
    Subscription _phase;
};

} // namespace tallowby::platform
