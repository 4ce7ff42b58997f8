#pragma once

#include "game/level/clock/M3Juggler.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class SpriteRenderer;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// A ship's health over its head. The counter jumps to each new value and the fill shrinks after it, faster the longer
/// it lags. Times are ms of the round.
class SeaBattleHpProgressBar final : public Component, private IM3Updatable {
public:
    /// At full health. The counter keeps showing that until `UpdateValueAfterShow`.
    void Load(float maxValue, float time);
    void UpdateValue(int health, float time);
    /// Once the bar has been shown.
    void UpdateValueAfterShow();
    /// Leaves the juggler.
    void Dispose();

    const Ref<SpriteRenderer>& FillSprite() const { return _fill; }
    const Ref<SpriteRenderer>& BgSprite() const { return _bg; }
    const Ref<Text>& Counter() const { return _currentProgressValue; }

    void Bind(Fields& fields) override;

private:
    void UpdateM3() override;
    void SetFillWidth(float width);
    void ShowCounter(float value);

    Ref<Node> _fillTransform;
    Ref<SpriteRenderer> _fill;
    Ref<SpriteRenderer> _bg;
    Ref<Text> _currentProgressValue;
    /// In the fill's units. At full width the fill is at `_fillMaxPosX`; its left end stays where it is as it shrinks,
    /// `_fillMinPosX` being that end.
    float _fillMaxWidth = 1;
    float _fillMaxPosX = 0;
    float _fillMinPosX = -0.5f;

    float _maxValue = 0;
    float _currentValue = 0;
    float _currentProgress = 1;
    float _oneProgressWidth = 0;
    float _fillWidth = 1;
    float _changeProgressTime = 0;
    bool _showed = false;
};

} // namespace tallowby::game
