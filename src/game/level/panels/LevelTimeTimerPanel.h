#pragma once

#include "game/level/panels/LevelPanel.h"
#include "platform/animation/Gradient.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// A time level's countdown, as a text and as a bar that changes colour.
class LevelTimeTimerPanel final : public LevelPanel<LevelTimeTimerPanel> {
public:
    void Init() {
        Publish();
        Clear();
    }
    void Dispose() { Withdraw(); }

    void SetTimer(float leftMs);
    /// Ignores `SetTimer` until `Clear`.
    void StopTimer(bool setToZero);
    /// For a new round, whose first `SetTimer` is always shown.
    void Clear() {
        _timerStopped = false;
        _lastLeftSec = -1;
    }

    void Bind(Fields& fields) override;

private:
    Ref<Image> _filler;
    Ref<Text> _timer;
    /// Along the time spent.
    Gradient _fillGradient;
    bool _timerStopped = false;
    int _lastLeftSec = -1;
};

} // namespace tallowby::game
