#pragma once

#include "game/level/views/MechView.h"
#include "match3/core/board/BoardMech.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// Builds the cells and their frame, and shakes the board.
class BoardMechView final : public MechView<match3::BoardMech>, public Singleton<BoardMechView> {
public:
    /// `strength` is in board units. The requests of one frame merge into the strongest, and only a stronger or, at
    /// equal strength, a longer one interrupts a running shake.
    void TriggerShake(float strength, float duration);

private:
    struct Shake {
        float strength = 0;
        float duration = 0;

        auto operator<=>(const Shake&) const = default;
    };

    void PerformLoad() override;
    void PerformClear() override;

    void StartScheduledShake();

    Shake _currentShake;
    bool _shakeIsScheduled = false;
    Tween _shakeTween;
};

} // namespace tallowby::game
