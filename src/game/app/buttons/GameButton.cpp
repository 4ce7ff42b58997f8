/*
 * Turns the presses and clicks of the node's `Button` into a shrinking body, a sound and calls to
 * listeners. The widget's `interactable` flag is the whole lock state, so the press handlers ask
 * it each time. A click plays the sound, if there is a controller and one is set, then runs the
 * subclass hook and the listeners.
 */
#include "game/app/buttons/GameButton.h"

#include "game/app/audio/GameAudioController.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {
namespace {

const Vec3 BODY_NORMAL_SCALE{1, 1, 1};
const Vec3 BODY_DOWN_SCALE{0.95f, 0.95f, 0};

} // namespace

REGISTER_COMPONENT(GameButton);

void GameButton::Lock() {
    Widget().interactable = false;
    // `OnPointerUp` ignores a locked button, so one locked while held would otherwise stay shrunk.
    _buttonBody->SetLocalScale(BODY_NORMAL_SCALE);
}

void GameButton::Unlock() {
    Widget().interactable = true;
}

void GameButton::Bind(Fields& fields) {
    fields("body", _buttonBody);
}

void GameButton::OnWake() {
    Widget().clicked.Subscribe(this, &GameButton::OnWidgetClick);
}

void GameButton::OnDisable() {
    // Hidden while held, it will hear of no release.
    if (_buttonBody && _buttonBody->LocalScale() == BODY_DOWN_SCALE)
        _buttonBody->SetLocalScale(BODY_NORMAL_SCALE);
}

void GameButton::OnPointerDown(const PointerEvent&) {
    if (!IsLocked())
        _buttonBody->SetLocalScale(BODY_DOWN_SCALE);
}

void GameButton::OnPointerUp(const PointerEvent&) {
    if (!IsLocked())
        _buttonBody->SetLocalScale(BODY_NORMAL_SCALE);
}

void GameButton::OnWidgetClick() {
    if (GameAudioController* audio = GameAudioController::TryInstance(); audio && _clickSfx)
        audio->PlaySfx(*_clickSfx);
    PerformOnClick();
    _clickHandler.Invoke();
}

Button& GameButton::Widget() const {
    return *GetNode().Get<Button>();
}

} // namespace tallowby::game
