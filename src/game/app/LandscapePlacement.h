#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

/// Places its node differently on a screen that is wider than it is high, when the node wakes.
/// Fields, all optional: `anchor` (two fractions), `at`, `size` (the size delta), `scale`, `rotation` (degrees about
/// the screen's normal), and `wide`, which keeps the node only on a wide screen (true) or only on a tall one (false).
class LandscapePlacement final : public Component {
public:
    void Bind(Fields& fields) override;

private:
    void OnWake() override;

    std::optional<Vec2> _anchor;
    std::optional<Vec2> _position;
    std::optional<Vec2> _sizeDelta;
    std::optional<float> _scale;
    std::optional<float> _rotation;
    std::optional<bool> _wide;
};

} // namespace tallowby::game
