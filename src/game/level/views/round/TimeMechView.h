/*
 * Ties a time mech to the level's view layer: the view is the listener that hears of the mech's
 * end and of a forced loss, and also an updatable of the level's clock.
 */
#pragma once

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "match3/rules/turn/TimeMech.h"

namespace tallowby::game {

/// Drives a time level's timer and its alert.
class TimeMechView final : public MechView<match3::TimeMech>, private match3::ITimeMechListener, private IM3Updatable {
private:
    void PerformLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void OnTimeMechForcedLoseForDebug() override;
    void OnTimeMechEnd() override;

    void RestoreTimeScale();

    bool _timeScaleChangedForDebug = false;
    bool _endOccured = false;
};

} // namespace tallowby::game
