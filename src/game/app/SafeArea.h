#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

/// Keeps its rectangle clear of display cut-outs, once, when it starts.
/// Fields: `sides` (a list of left, right, top, bottom), `type` (move, fill), `topFactor`.
class SafeArea final : public Component {
public:
    enum class ESide { Left, Right, Top, Bottom };
    /// `Move` shifts the rectangle; `Fill` pulls in the edges of a stretched one.
    enum class EType { Move, Fill };

    void Bind(Fields& fields) override;

private:
    void OnWake() override;
    void OnStart() override;
    bool Has(ESide side) const;
    /// `low` and `high` are the unsafe margins at the bottom left and at the top right, in pixels.
    void ApplyMove(Vec2 low, Vec2 high) const;
    void ApplyFill(Vec2 low, Vec2 high) const;

    std::vector<ESide> _sides;
    EType _type = EType::Move;
    /// Scales the top margin of `Fill`.
    float _topFactor = 1;
    Vec2 _initPosition{0};
};

} // namespace tallowby::game
