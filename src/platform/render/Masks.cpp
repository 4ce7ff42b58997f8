/*
 * Limits what a subtree shows, either by narrowing the clip in the draw state that it inherits or
 * by placing a mask there. A clip is intersected with the inherited one, while a mask replaces it.
 * `Shape` turns a mask's area and sprite into a texture and a matrix that takes world points into
 * that area.
 */
#include "platform/render/Masks.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Picture.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(ClipRect);
REGISTER_COMPONENT(SpriteMask);

void ClipRect::Bind(Fields& fields) {
    fields("padding", padding);
}

void ClipRect::ModifyDrawState(DrawState& state) const {
    const Rect rect = GetNode().LocalRect();
    const Vec2 min = rect.min + Vec2(padding.left, padding.bottom);
    // Padding wider than the rectangle leaves an empty area instead of a reversed one.
    state.ClipTo(GetNode(), {min, glm::max(min, rect.max - Vec2(padding.right, padding.top))});
}

const SpriteMask* SpriteMask::FindBeside(const Node& node) {
    // The first step looks at the node itself and its siblings, later ones at the siblings of each
    // ancestor.
    for (Ref<Node> ancestor = node.Parent(); ancestor; ancestor = ancestor->Parent())
        for (const auto& child : ancestor->Children())
            if (const Ref<SpriteMask> mask = child->Get<SpriteMask>(); mask && mask->IsRunning())
                return mask.Get();
    return nullptr;
}

void SpriteMask::Bind(Fields& fields) {
    fields("sprite", sprite)("size", size);
}

void SpriteMask::ModifyDrawState(DrawState& state) const {
    state.mask = this;
}

Rect SpriteMask::Area() const {
    if (size != Vec2(0)) {
        const Vec2 pivot = sprite ? sprite->pivot : Vec2(0.5f);
        // With size (2, 4) and pivot (0.5, 0), the area runs from (-1, 0) to (1, 4).
        return {-pivot * size, (1.0f - pivot) * size};
    }
    return sprite && GetNode().Size() == Vec2(0) ? sprite->Bounds() : GetNode().LocalRect();
}

MaskShape SpriteMask::Shape() const {
    const Rect area = Area();
    const Mat4& world = GetNode().WorldMatrix();
    // The shape is flat, and is projected along the world's z.
    const glm::mat2 axes(Vec2(world[0]) * area.Width(), Vec2(world[1]) * area.Height());
    const Vec2 origin = GetNode().LocalToWorld({area.min, 0});

    MaskShape shape{.texture = (sprite ? *sprite->texture : Texture::White()).Data()};
    if (sprite) {
        shape.uvBottomLeft = sprite->uvBottomLeft;
        shape.uvTopRight = sprite->uvTopRight;
    }
    // The translation acts first: a point is taken relative to the area's bottom left corner, then
    // scaled so that the area spans 0 to 1 both ways.
    if (glm::determinant(axes) != 0)
        shape.worldToShape = glm::translate(Mat4(glm::inverse(axes)), {-origin, 0});
    else // A shape with no area: every point lies outside it.
        shape.worldToShape = Mat4(Vec4(0), Vec4(0), Vec4(0), Vec4(-1, -1, 0, 1));
    return shape;
}

} // namespace tallowby::platform
