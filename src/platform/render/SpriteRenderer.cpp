/*
 * Turns a sprite and its fields into one draw-list entry, plain, sliced or tiled. A single
 * rectangle, worked out without the flips, serves two paths: the bounds mirror it by arithmetic,
 * while drawing mirrors the transform and passes the rectangle on as it is.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/Masks.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

FIELD_ENUM(SpriteRenderer::Mode, "simple", "sliced", "tiled");
FIELD_ENUM(MaskInteraction, "none", "inside", "outside");
REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Bind(Fields& fields) {
    Drawable::Bind(fields);
    fields("sprite", sprite)("mode", mode)("size", size)("flipX", flipX)("flipY", flipY)("additive", additive);
    fields("maskInteraction", maskInteraction);
}

// The pivot lands on the origin: a size of 4 by 2 with pivot (0.25, 0.5) spans (-1, -1) to (3, 1).
Rect SpriteRenderer::UnflippedBounds() const {
    if (!sprite)
        return {};
    return size ? Rect{-sprite->pivot * *size, (1.0f - sprite->pivot) * *size} : sprite->Bounds();
}

Rect SpriteRenderer::LocalBounds() const {
    const Rect rect = UnflippedBounds();
    // A flip swaps the corners, x from -1 to 3 becoming 1 to -3, so they are sorted again below.
    const Vec2 a = rect.min * Flip();
    const Vec2 b = rect.max * Flip();
    return {glm::min(a, b), glm::max(a, b)};
}

Bounds SpriteRenderer::WorldBounds() const {
    return Bounds::Around(GetNode(), LocalBounds());
}

MaskUse SpriteRenderer::ChooseMask(const SpriteMask* inherited) const {
    if (maskInteraction == MaskInteraction::None)
        return {inherited};
    // An inherited mask wins; the search beside the node runs only without one.
    return {inherited ? inherited : SpriteMask::FindBeside(GetNode()),
            maskInteraction == MaskInteraction::VisibleOutsideMask};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0)
        return;
    // Mirrors about the pivot, so the rectangle below must stay unflipped or the two would cancel
    // out.
    if (flipX || flipY)
        list.SetTransform(glm::scale(GetNode().WorldMatrix(), {Flip(), 1}));
    if (additive)
        list.SetAdditive(1);

    const Rect rect = UnflippedBounds();
    switch (mode) {
    case Mode::Simple: list.AddSprite(*sprite, rect, color); break;
    case Mode::Sliced: list.AddSliced(*sprite, rect, 1 / sprite->pixelsPerUnit, color); break;
    case Mode::Tiled:
        list.AddTiled(*sprite, rect, 1 / sprite->pixelsPerUnit, color,
                      material ? Vec2(material->GetFloat("_ScrollX"), material->GetFloat("_ScrollY")) : Vec2(0));
        break;
    }
}

} // namespace tallowby::platform
