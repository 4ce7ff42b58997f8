/*
 * Slides three buttons in over a fading backdrop, and slides them out again before the window
 * really closes. The buttons are first parked beyond the left edge, then brought to their
 * remembered places when work begins. Every way out shown here goes through
 * `CloseInLevelSettings`. One handle, `_sequence`, holds whichever motion is running, so that it
 * can be stopped when the other starts or the window ends.
 */
#include "game/level/windows/InLevelSettingsWindow.h"

#include "game/app/OffScreen.h"
#include "game/app/buttons/Buttons.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

// Looked up on each use, so the switch handlers need to capture nothing.
SettingsController& Settings() {
    return Player::Instance().Settings();
}

} // namespace

REGISTER_COMPONENT(InLevelSettingsWindow);

void InLevelSettingsWindow::Motion::Bind(Fields& fields) {
    fields("ease", ease)("time", time)("delayBetweenButtons", delayBetweenButtons);
}

void InLevelSettingsWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("hiderButton", _hiderButton)("hider", _hider)("hiderAlpha", _hiderAlpha);
    fields("quitLevelButton", _quitLevelButton)("musicSwitch", _musicSwitch)("soundSwitch", _soundSwitch);
    fields("closeSettingsButton", _closeSettingsButton)("appearing", _appearing)("hiding", _hiding);
}

void InLevelSettingsWindow::PerformInit() {
    _buttons = {{{_quitLevelButton->GetNode()}, {_musicSwitch->GetNode()}, {_soundSwitch->GetNode()}}};
    for (SlidingButton& button : _buttons) {
        // The place from the layout must be read before the button is moved, as it is the target
        // of the slide in. Only x changes; y stays as laid out.
        const Vec2 home = button.node->AnchoredPosition();
        button.homeX = home.x;
        button.node->SetAnchoredPosition({OffScreenLeftX(*button.node), home.y});
    }
    _musicSwitch->SetState(Settings().IsMusicEnabled());
    _soundSwitch->SetState(Settings().IsSoundsEnabled());
}

void InLevelSettingsWindow::PerformBeginWork() {
    Listen(_hiderButton, [this] { CloseInLevelSettings(); });
    Listen(_closeSettingsButton, [this] { CloseInLevelSettings(); });
    // The new value is the opposite of the stored setting, not of what the switch shows, so the
    // switches have to start from the settings, as `PerformInit` sees to.
    Listen(_musicSwitch, [] { Settings().SetMusicEnabled(!Settings().IsMusicEnabled()); });
    Listen(_soundSwitch, [] { Settings().SetSoundsEnabled(!Settings().IsSoundsEnabled()); });
    Listen(_quitLevelButton, [this] {
        Match3ScreenCore::Instance().TryQuitLevelRound();
        CloseInLevelSettings();
    });
    PlayButtonsBecomeVisibleAnimation();
}

void InLevelSettingsWindow::PlayButtonsBecomeVisibleAnimation() {
    const Sequence sequence = tween::NewSequence().Append(tween::Fade(_hider, _hiderAlpha, _appearing.time));
    float start = 0;
    // Runs backwards through the leaving order, so sound comes first and quit last. With a delay
    // of 0.1 they start at 0.1, 0.2 and 0.3 s, while the backdrop fades from 0.
    for (auto button = _buttons.rbegin(); button != _buttons.rend(); ++button) {
        start += _appearing.delayBetweenButtons;
        sequence.Insert(start, tween::AnchoredX(button->node, button->homeX, _appearing.time).SetEase(_appearing.ease));
    }
    _sequence = sequence;
}

void InLevelSettingsWindow::CloseInLevelSettings() {
    // Locked for the whole slide out, so that a second click can't start the closing again or flip
    // a switch on its way out.
    for (const Ref<GameButton>& button : GetNode().GetAllInChildren<GameButton>())
        button->Lock();

    // The player may close while the buttons are still coming in. Both motions drive the same
    // positions and the same fade, so the old one has to stop first.
    _sequence.Kill();
    const Sequence sequence = tween::NewSequence().Append(tween::Fade(_hider, 0, _hiding.time));
    float start = 0;
    for (const SlidingButton& button : _buttons) {
        start += _hiding.delayBetweenButtons;
        sequence.Insert(
            start, tween::AnchoredX(button.node, OffScreenLeftX(*button.node), _hiding.time).SetEase(_hiding.ease));
    }
    // The window closes only when the last tween is done, or the buttons would vanish halfway.
    _sequence = sequence.OnComplete([this] { Close(); });
}

} // namespace tallowby::game
