/*
 * Runs a health bar in two steps. `UpdateValue` notes the new value and its time, and sets the
 * counter unless the bar is still being shown. `UpdateM3` then narrows the fill toward the noted
 * value, frame by frame. `Load` joins the juggler, so `Dispose` has to follow before the bar is
 * given up.
 */
#include "game/level/views/seabattle/SeaBattleHpProgressBar.h"

#include <cmath>

#include "game/level/clock/M3EngineUpdater.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(SeaBattleHpProgressBar);

namespace {

/// The fill is taken to be at its target this close to it.
constexpr float WIDTH_TOLERANCE = 0.01f;
/// The fill shrinks by this much of its units each frame for each 400 ms since the value changed.
constexpr float SHRINK_STEP = 0.1f;
constexpr float SHRINK_STEP_PERIOD = 400;

} // namespace

void SeaBattleHpProgressBar::Load(float maxValue, float time) {
    _maxValue = _currentValue = maxValue;
    _currentProgress = 1;
    SetFillWidth(_fillMaxWidth);
    // `SetFillWidth` puts a full fill at x 0; the full position from the scene's fields replaces
    // that.
    _fillTransform->SetLocalPosition({_fillMaxPosX, _fillTransform->LocalPosition().y, 0});
    M3Juggler::Add(this);
    // A ship without health shows no bar worth a step.
    _oneProgressWidth = _maxValue > 0 ? _fillMaxWidth / _maxValue : 0;
    // A progress of 1 would make `UpdateM3` return early and keep the fill at full width. With 0
    // it shrinks to nothing.
    if (_maxValue <= 0)
        _currentProgress = 0;
    ShowCounter(maxValue);
    _showed = false;
    _changeProgressTime = time;
}

void SeaBattleHpProgressBar::UpdateValue(int health, float time) {
    _changeProgressTime = time;
    _currentValue = static_cast<float>(health);
    _currentProgress = _maxValue > 0 ? _currentValue / _maxValue : 0;
    // A negative health leaves the counter as it was, while the fill still goes down to 0.
    if (health >= 0 && _showed)
        ShowCounter(_currentValue);
}

void SeaBattleHpProgressBar::UpdateValueAfterShow() {
    _showed = true;
    ShowCounter(_currentValue);
}

void SeaBattleHpProgressBar::Dispose() {
    M3Juggler::Remove(this);
}

void SeaBattleHpProgressBar::Bind(Fields& fields) {
    fields("fillTransform", _fillTransform)("fill", _fill)("bg", _bg)("currentProgressValue", _currentProgressValue);
    fields("fillMaxWidth", _fillMaxWidth)("fillMaxPosX", _fillMaxPosX)("fillMinPosX", _fillMinPosX);
}

void SeaBattleHpProgressBar::UpdateM3() {
    const float width = _fillWidth;
    const float target = std::max(_currentValue, 0.0f) * _oneProgressWidth;
    if (_currentProgress >= 1 || std::abs(width - target) <= WIDTH_TOLERANCE)
        return;
    const float lag = M3EngineUpdater::Instance().passedTime - _changeProgressTime;
    // A frame takes off 0.05 at 200 ms after the change and 0.2 at 800 ms. The maximum stops the
    // fill at its target, and also lifts it there in one frame when the target is the wider one.
    SetFillWidth(std::max(width - SHRINK_STEP * lag / SHRINK_STEP_PERIOD, target));
}

void SeaBattleHpProgressBar::SetFillWidth(float width) {
    _fillWidth = width;
    _fill->size = Vec2(width, _fill->size ? _fill->size->y : _fill->LocalBounds().Height());
    // With a left end of -0.5 and a full width of 1, a width of 0.5 puts the fill at -0.25, so
    // that half of it still reaches back to -0.5.
    const float leftEnd = std::abs(_fillMinPosX);
    _fillTransform->SetLocalPosition(
        {-(leftEnd - width * leftEnd / _fillMaxWidth), _fillTransform->LocalPosition().y, 0});
}

void SeaBattleHpProgressBar::ShowCounter(float value) {
    _currentProgressValue->SetText(std::to_string(static_cast<int>(value)));
}

} // namespace tallowby::game
