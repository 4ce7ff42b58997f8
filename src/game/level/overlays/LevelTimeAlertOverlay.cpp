/*
 * Fades a coloured layer in and out during the last ten seconds of a time level, at double pace
 * for the last five. `Init` hides the layer and arms it, and the first `CheckTime` inside that
 * range starts an endless loop. `Hide` kills the loop and disarms the overlay, so later time
 * checks change nothing.
 */
#include "game/level/overlays/LevelTimeAlertOverlay.h"

#include "game/app/audio/GameAudioController.h"
#include "game/data/library/ControlLibrary.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

constexpr float ALERT_MS = 10'000;
constexpr float FAST_ALERT_MS = 5'000;

} // namespace

REGISTER_COMPONENT(LevelTimeAlertOverlay);

void LevelTimeAlertOverlay::Init() {
    Publish();
    _hider->color = ParseColor(ControlLibrary::Client().timerLevelAlertColor).value_or(_hider->color);
    _timerStopped = false;
    GetNode().SetActive(false);
}

void LevelTimeAlertOverlay::Dispose() {
    Withdraw();
    _sequence.Kill();
}

void LevelTimeAlertOverlay::CheckTime(float leftTime) {
    if (_timerStopped || leftTime <= 0 || leftTime > ALERT_MS)
        return;
    if (!_sequence.IsActive())
        ShowAnim();
    // Set at each check in range, so a running loop speeds up without a restart: 5'001 ms gives
    // pace 1, 5'000 gives 2.
    _sequence.SetTimeScale(leftTime <= FAST_ALERT_MS ? 2 : 1);
}

void LevelTimeAlertOverlay::Hide() {
    _timerStopped = true;
    _sequence.Kill();
    GetNode().SetActive(false);
}

void LevelTimeAlertOverlay::Bind(Fields& fields) {
    fields("hider", _hider);
}

void LevelTimeAlertOverlay::ShowAnim() {
    _hider->color.a = 0;
    GetNode().SetActive(true);
    const Tween fade = tween::Fade(_hider, 1, ControlLibrary::Client().timerLevelAlertAnimDur).OnComplete([] {
        GameAudioController::Instance().PlayM3Sfx(SoundNames::M3TimeAlert);
    });
    // Yoyo plays the fade backwards on alternate loops, so one tween gives both the rise and the
    // fall.
    _sequence = tween::NewSequence().Append(fade).SetLoops(ENDLESS, LoopType::Yoyo);
}

} // namespace tallowby::game
