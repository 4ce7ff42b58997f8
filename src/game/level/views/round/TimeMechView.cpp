/*
 * Passes the time left to the timer and the alert at every update, and speeds up the clock for a
 * forced loss in debugging until the model reports the end.
 */
#include "game/level/views/round/TimeMechView.h"

#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/overlays/LevelTimeAlertOverlay.h"
#include "game/level/panels/LevelTimeTimerPanel.h"
#include "platform/async/FrameLoop.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(TimeMechView, match3::MechId::TIME);

void TimeMechView::PerformLoad() {
    _mech->listener = this;
    M3Juggler::Add(this);
    // Fills the timer at once instead of at the first update.
    UpdateM3();
}

void TimeMechView::PerformClear() {
    _mech->listener = nullptr;
    M3Juggler::Remove(this);
    // The scale is global and would otherwise stay raised if the level is left during a
    // fast-forward.
    RestoreTimeScale();
    if (const auto& timer = LevelTimeTimerPanel::CurrentInstance())
        timer->Clear();
}

void TimeMechView::UpdateM3() {
    const float leftMs = _mech->GetLeftTime(M3EngineUpdater::Instance().passedTime);
    if (const auto& timer = LevelTimeTimerPanel::CurrentInstance())
        timer->SetTimer(leftMs);
    if (const auto& alert = LevelTimeAlertOverlay::CurrentInstance())
        alert->CheckTime(leftMs);
}

void TimeMechView::OnTimeMechForcedLoseForDebug() {
    constexpr float FAST_FORWARD_SCALE = 75;
    // OnTimeMechEnd, which restores the scale, has already run by then.
    if (_endOccured)
        return;
    _timeScaleChangedForDebug = true;
    Time::SetScale(FAST_FORWARD_SCALE);
}

void TimeMechView::OnTimeMechEnd() {
    _endOccured = true;
    RestoreTimeScale();
}

void TimeMechView::RestoreTimeScale() {
    // Resets only a scale that this view has set, and does so once.
    if (std::exchange(_timeScaleChangedForDebug, false))
        Time::SetScale(1);
}

} // namespace tallowby::game
