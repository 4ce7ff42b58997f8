/*
 * Works out the two effects that a text animation can have on a character: a colour taken from a
 * gradient, and corners scaled, turned and moved by curves. One writes the colours and the other
 * the corners, so the two can be combined in either order.
 */
#include "game/app/text/TextVertexModifier.h"

#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/text/TextLayout.h"

namespace tallowby::game {

void TextColorGradientModifier::ModifyCharacter(TextCharacter& character, const TextCharacter&, float progress) const {
    if (_gradient.IsEmpty())
        return;
    constexpr float BYTE_MAX = 255;
    Color color = _gradient.Evaluate(progress);
    // Clamps the channel and rounds it to a whole step of 255, so 0.25 becomes 64/255.
    for (int channel = 0; channel < Color::length(); ++channel)
        color[channel] = std::nearbyint(Clamp01(color[channel]) * BYTE_MAX) / BYTE_MAX;
    character.colors.fill(color);
}

void TextTransformModifier::ModifyCharacter(TextCharacter& character, const TextCharacter& plain,
                                            float progress) const {
    Vec3 scale(1);
    for (int axis = 0; axis < Vec3::length(); ++axis)
        if (_scaledAxes[axis])
            scale[axis] = _scaleCurve.Evaluate(progress);
    const Quat rotation = FromEuler(_rotationMultiplier * _rotationCurve.Evaluate(progress));
    const Vec3 offset = _positionMultiplier * _positionCurve.Evaluate(progress);

    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. The result is built
    // from the plain corners, so a second transform in the same state replaces the first.
    const Vec3 center = (plain.corners[0] + plain.corners[2]) / 2.0f;
    for (size_t i = 0; i < plain.corners.size(); ++i)
        character.corners[i] = center + offset + rotation * (scale * (plain.corners[i] - center));
}

void TextTransformModifier::Bind(Fields& fields) {
    fields("position", _positionMultiplier)("positionCurve", _positionCurve);
    fields("rotation", _rotationMultiplier)("rotationCurve", _rotationCurve);
    fields("scale", _scaledAxes)("scaleCurve", _scaleCurve);
}

} // namespace tallowby::game
