#pragma once

#include "platform/animation/Curve.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

/// Bends the `Text` of its node along a curve, once each time it is enabled.
/// Fields: `curve` (the height over the text's width, from 0 to 1), `curveScale`.
class TextWarp final : public Component {
public:
    void Bind(Fields& fields) override;

private:
    void OnEnable() override { _needUpdate = true; }
    void OnLateUpdate() override;

    Curve _curve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    float _curveScale = 1;
    bool _needUpdate = false;
};

} // namespace tallowby::game
