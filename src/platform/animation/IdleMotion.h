#pragma once

#include <optional>

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Math.h"

namespace tallowby::platform {

/// Keeps its node gently moving for ever. The motions add up, and ride on whatever else places the node.
class IdleMotion : public AnimationPlayer {
public:
    /// How far it swings up and down, and from side to side. Both together make an ellipse.
    float bob = 0;
    float slide = 0;
    /// How many degrees it leans to either side.
    float sway = 0;
    /// The share by which it grows and shrinks, along x and y.
    Vec2 pulse{0};
    /// Seconds for one swing there and back.
    float period = 2;
    /// Where in the swing it starts, from 0 to 1. Without one, a random place keeps neighbours out of step.
    std::optional<float> phase;

    /// Degrees a second, counter-clockwise.
    float spin = 0;
    /// Units a second.
    Vec2 drift{0};
    /// The lowest and the highest position along the drift's main axis; past one it comes back in at the other.
    std::optional<Vec2> wrap;

    void Bind(Fields& fields) override;

private:
    /// One number of the transform, as it would be without the swing.
    class Rest {
    public:
        /// A value other than the one last written was set by someone else, and becomes the rest value.
        float& Follow(float present);
        float Write(float value) { return *(_written = value); }

    private:
        float _value = 0;
        std::optional<float> _written;
    };

    void Advance(float seconds) override;
    void Move(float seconds, float angle);

    float _cycle = 0;
    Rest _x;
    Rest _y;
    Rest _rotation;
    Rest _scaleX;
    Rest _scaleY;
};

} // namespace tallowby::platform
