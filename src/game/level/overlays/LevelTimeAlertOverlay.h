#pragma once

#include "game/level/panels/LevelPanel.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

/// Pulses a coloured layer over a time level's last seconds.
class LevelTimeAlertOverlay final : public LevelPanel<LevelTimeAlertOverlay> {
public:
    void Init();
    void Dispose();

    /// In milliseconds.
    void CheckTime(float leftTime);
    /// For good: only `Init` makes it react again.
    void Hide();

    void Bind(Fields& fields) override;

private:
    void ShowAnim();

    Ref<Image> _hider;
    Sequence _sequence;
    bool _timerStopped = false;
};

} // namespace tallowby::game
