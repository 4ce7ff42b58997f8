#pragma once

#include "platform/animation/Curve.h"
#include "platform/animation/Gradient.h"

namespace tallowby::platform {
class Fields;
struct TextCharacter;
} // namespace tallowby::platform

namespace tallowby::game {

/// One effect of a text animation on one character.
class TextVertexModifier {
public:
    virtual ~TextVertexModifier() = default;

    /// `plain` is the character as it was laid out, and `progress` runs from 0 to 1.
    virtual void ModifyCharacter(TextCharacter& character, const TextCharacter& plain, float progress) const = 0;
};

/// Colours the character along a gradient; without one it does nothing.
class TextColorGradientModifier final : public TextVertexModifier {
public:
    explicit TextColorGradientModifier(Gradient gradient) : _gradient(std::move(gradient)) {}

    void ModifyCharacter(TextCharacter& character, const TextCharacter& plain, float progress) const override;

private:
    Gradient _gradient;
};

/// Scales and turns the character about its own centre, and moves it.
///
/// Fields: `position` and `rotation` (degrees about each axis), which `positionCurve` and `rotationCurve` multiply;
/// `scale`, three flags for the axes that follow `scaleCurve`. Each curve eases from 0 to 1 unless given.
class TextTransformModifier final : public TextVertexModifier {
public:
    void ModifyCharacter(TextCharacter& character, const TextCharacter& plain, float progress) const override;
    void Bind(Fields& fields);

private:
    Vec3 _positionMultiplier{0};
    Vec3 _rotationMultiplier{0};
    std::array<bool, 3> _scaledAxes{};
    Curve _positionCurve{{0, 0}, {1, 1}};
    Curve _rotationCurve{{0, 0}, {1, 1}};
    Curve _scaleCurve{{0, 0}, {1, 1}};
};

} // namespace tallowby::game
