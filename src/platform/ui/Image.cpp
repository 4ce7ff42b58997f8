/*
 * Draws a sprite, or plain colour without one, in the way that `mode` picks. `Draw` gets its
 * rectangle from `DrawnRect`, which shrinks it to keep the aspect, and passes it to the draw list
 * or to a helper for filled images. `DrawBar` cuts along one axis and `DrawSector` builds a fan
 * around the centre, both working in fractions of the rectangle from 0 to 1.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Image);
FIELD_ENUM(Image::Mode, "sliced", "simple", "tiled", "filled");
FIELD_ENUM(Image::FillMethod, "right", "left", "up", "down", "clockwise", "counterClockwise");

namespace {

/// Stands in for a missing sprite.
const Sprite& PlainSprite() {
    static const Sprite plain(std::make_shared<Texture>(Texture::White()));
    return plain;
}

/// Where a ray from the centre of the unit square, turned clockwise from straight up, leaves it.
Vec2 PointOnSquare(float degrees) {
    const Vec2 direction(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
    // Dividing by the larger component stretches the direction until it meets an edge: 45 degrees
    // ends at the corner (1, 1), 90 degrees at (1, 0.5).
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

void Image::SetNativeSize() {
    if (sprite)
        GetNode().SetSize(sprite->size);
}

void Image::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields("sprite", sprite)("mode", mode)("keepAspect", keepAspect)("borderScale", borderScale);
    fields("fillCenter", fillCenter)("fillMethod", fillMethod)("fillAmount", fillAmount);
}

void Image::Draw(DrawList& list) {
    const Rect rect = DrawnRect();
    if (color.a <= 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const Sprite& shown = sprite ? *sprite : PlainSprite();
    // The comparison relies on the two round methods being the last enumerators. Further down, a
    // tiled image without a sprite and a sliced one without a border, or with `keepAspect`, end up
    // as a plain stretched sprite.
    if (mode == Mode::Filled && fillMethod >= FillMethod::Clockwise)
        DrawSector(list, shown, rect);
    else if (mode == Mode::Filled)
        DrawBar(list, shown, rect);
    else if (mode == Mode::Tiled && sprite)
        list.AddTiled(shown, rect, borderScale, color);
    else if (mode == Mode::Sliced && !keepAspect && shown.border != Border{})
        list.AddSliced(shown, rect, borderScale, color, fillCenter);
    else
        list.AddSprite(shown, rect, color);
}

void Image::OnWake() {
    const Node& node = GetNode();
    // Differing anchors tie the node's size to its parent, where a size delta of zero is an
    // ordinary value. Only a node with equal anchors therefore counts as having no size.
    if (node.SizeDelta() == Vec2(0) && node.AnchorMin() == node.AnchorMax())
        SetNativeSize();
}

Rect Image::DrawnRect() const {
    const Rect rect = GetNode().LocalRect();
    if (!keepAspect || !sprite)
        return rect;
    // The smaller scale fits both sides: a 100 by 50 sprite in a 300 by 100 rectangle has scales 3
    // and 2, so it is drawn at 200 by 100. The pivot shares out the spare width of 100; an x of
    // 0.5 leaves 50 on each side.
    const Vec2 scales = rect.Size() / sprite->size;
    const Vec2 size = sprite->size * std::min(scales.x, scales.y);
    const Vec2 min = rect.min + (rect.Size() - size) * GetNode().Pivot();
    return {min, min + size};
}

void Image::DrawBar(DrawList& list, const Sprite& shown, const Rect& rect) const {
    const float amount = Clamp01(fillAmount);
    if (amount == 0)
        return;
    const int axis = fillMethod == FillMethod::Right || fillMethod == FillMethod::Left ? 0 : 1;
    // A `fillAmount` of 0.25 to the right keeps (0, 0) to (0.25, 1); to the left it keeps (0.75,
    // 0) to (1, 1).
    Rect part{{0, 0}, {1, 1}};
    if (fillMethod == FillMethod::Right || fillMethod == FillMethod::Up)
        part.max[axis] = amount;
    else
        part.min[axis] = 1 - amount;
    const Rect filled{rect.At(part.min), rect.At(part.max)};
    // With a border the whole sprite is sliced into the shorter bar; without one the texture is
    // cut at the same fractions as the rectangle.
    if (shown.border != Border{})
        list.AddSliced(shown, filled, borderScale, color);
    else
        list.AddRect(*shown.texture, filled, shown.Uv(part.min), shown.Uv(part.max), color);
}

void Image::DrawSector(DrawList& list, const Sprite& shown, const Rect& rect) const {
    const float sweep = Clamp01(fillAmount) * 360;
    const float direction = fillMethod == FillMethod::Clockwise ? 1 : -1;
    std::vector<Vertex> fan;
    const auto add = [&](Vec2 point) { fan.push_back({Vec3(rect.At(point), 0), shown.Uv(point), color}); };
    add(Vec2(0.5f));
    add(PointOnSquare(0));
    // Each corner within the sweep needs its own vertex, or the fan would cut straight across it.
    // A fill of 0.5 sweeps 180 degrees: centre, top, the corners at 45 and 135, then the end at
    // 180. At 0 the top and the end coincide, so the fan has no area.
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep)
            add(PointOnSquare(corner * direction));
    add(PointOnSquare(sweep * direction));
    list.AddFan(*shown.texture, fan);
}

} // namespace tallowby::platform
