/*
 * Runs a banner through one timed sequence and closes the window when it ends. PerformBeginWork
 * publishes the active instance, places the banner above the canvas and starts the sequence;
 * PerformEndWork withdraws both, and the stored callback runs on close.
 */
#include "game/level/windows/NoMovesLeftWindow.h"

#include "game/app/AppContent.h"
#include "game/app/audio/GameAudioController.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

constexpr float ENTER_TIME = 0.45f;
constexpr float STAY_TIME = 0.6f;
constexpr float LEAVE_TIME = 0.5f;

} // namespace

REGISTER_COMPONENT(NoMovesLeftWindow);

void NoMovesLeftWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("banner", _banner);
}

void NoMovesLeftWindow::PerformBeginWork() {
    _activeInstance = this;
    // Half of both heights puts a centred banner just past the edge: with a canvas of 1920 and a
    // banner of 300, it starts at 1110, rests at 0 and leaves to -1110.
    const float offScreenY = (AppContent::Instance().uiCanvas->GetNode().Size().y + _banner->Size().y) / 2;
    _banner->SetAnchoredPosition({_banner->AnchoredPosition().x, offScreenY});
    _sequence = tween::NewSequence()
                    .SetTarget(this)
                    .Append(tween::AnchoredY(_banner, 0, ENTER_TIME).SetEase(Ease::OutBack))
                    .AppendInterval(STAY_TIME)
                    .Append(tween::AnchoredY(_banner, -offScreenY, LEAVE_TIME).SetEase(Ease::InOutCubic))
                    .OnComplete([this] { Close(); });
    GameAudioController::Instance().PlaySfx(SoundNames::UiPanelsAndFieldMove);
}

void NoMovesLeftWindow::PerformEndWork() {
    _activeInstance = nullptr;
    // Stops the tween if work ends early, so that its completion cannot call Close on a window
    // that is no longer at work.
    _sequence.Kill();
}

} // namespace tallowby::game
