/*
 * Lifts and turns each visible character so that the text follows a curve. Enabling raises a flag,
 * and the next late update takes it down, lays the text out afresh and warps it once.
 */
#include "game/app/text/TextWarp.h"

#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(TextWarp);

namespace {

/// The share of the text's width over which the curve's slope is measured.
constexpr float SLOPE_STEP = 0.0001f;

} // namespace

void TextWarp::Bind(Fields& fields) {
    fields("curve", _curve)("curveScale", _curveScale);
}

void TextWarp::OnLateUpdate() {
    if (!std::exchange(_needUpdate, false))
        return;
    Text& text = *GetNode().Get<Text>();
    text.Rebuild();
    const Rect bounds = text.Bounds();
    // The width is divided by below, so an empty text ends here.
    if (bounds.Width() <= 0)
        return;

    for (TextCharacter& character : text.Characters()) {
        if (!character.visible)
            continue;
        // The middle of the character's baseline is the pivot, so the letter stands on the curve.
        const Vec3 anchor((character.corners[0].x + character.corners[2].x) / 2, character.baseline, 0);
        const float along = (anchor.x - bounds.min.x) / bounds.Width();
        const float height = _curve.Evaluate(along) * _curveScale;
        const float rise = _curve.Evaluate(along + SLOPE_STEP) * _curveScale - height;
        // Both sides of the slope are in text units: at a width of 200 the step is 0.02 long, and
        // a rise of 0.02 turns the letter by 45 degrees.
        const Quat turn = FromEuler({0, 0, glm::degrees(std::atan2(rise, bounds.Width() * SLOPE_STEP))});
        for (Vec3& corner : character.corners)
            corner = anchor + Vec3(0, height, 0) + turn * (corner - anchor);
    }
}

} // namespace tallowby::game
