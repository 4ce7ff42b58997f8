/*
 * Draws a texture, or a part of it, as one rectangle.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(RawImage);

void RawImage::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields("texture", texture)("uvMin", uvRect.min)("uvMax", uvRect.max);
}

void RawImage::Draw(DrawList& list) {
    // `uvRect` counts upwards from the bottom and the draw list downwards from the top, so 0.25
    // becomes 0.75. Nothing is clamped, so a range beyond 1 stays one.
    const auto fromTop = [](Vec2 uv) { return Vec2(uv.x, 1 - uv.y); };
    if (texture)
        list.AddRect(*texture, GetNode().LocalRect(), fromTop(uvRect.min), fromTop(uvRect.max), color);
}

} // namespace tallowby::platform
