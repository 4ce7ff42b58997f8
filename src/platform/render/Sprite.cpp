/*
 * Turns bundle data into sprites and atlases, refusing geometry that later arithmetic could not
 * use. A sprite either names its own texture, and is complete when loading returns, or names an
 * atlas, and is returned at once as a placeholder. The placeholder is filled in when a listener of
 * the shared request event hands over the atlas, so that listener must be attached before such
 * sprites load.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_ASSET(Sprite);
REGISTER_ASSET(SpriteAtlas);

namespace {

std::shared_ptr<Sprite> BindLate(const std::string& atlasName, const std::string& spriteName) {
    const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(1, 1));
    // The receiver holds the sprite weakly, so a waiting request doesn't keep it alive. The fields
    // are copied into the existing object, so everyone already holding the pointer sees the
    // change; if the atlas lacks the name, the placeholder stays.
    SpriteAtlas::Requested().Invoke(atlasName, [waiting = std::weak_ptr(sprite), spriteName](const SpriteAtlas& atlas) {
        const auto target = waiting.lock();
        if (const auto packed = atlas.GetSprite(spriteName); target && packed)
            *target = *packed;
    });
    return sprite;
}

} // namespace

Border Border::Read(const DataReader& data) {
    if (data.IsNumber()) {
        const auto all = data.As<float>();
        return {all, all, all, all};
    }
    const auto sides = data.As<std::array<float, 4>>();
    return {sides[0], sides[1], sides[2], sides[3]};
}

std::shared_ptr<Sprite> Sprite::Load(const DataReader& data) {
    if (const auto atlas = data.Find("atlas"))
        return BindLate(atlas->AsText(), data["sprite"].AsText());

    const auto sprite = std::make_shared<Sprite>();
    std::optional<std::array<float, 4>> region;
    std::optional<Vec2> size;
    Fields fields;
    fields.Required("texture", sprite->texture)("region", region)("size", size)("pivot", sprite->pivot);
    fields("border", sprite->border)("pixelsPerUnit", sprite->pixelsPerUnit)("shape", sprite->shape);
    fields("firstLevelShape", sprite->firstLevelShape);
    data.Read(fields);
    if (!sprite->texture)
        throw DataError("texture: a sprite needs one");

    const Vec2 whole = sprite->texture->Size();
    const auto [x, y, width, height] = region.value_or(std::array<float, 4>{0, 0, whole.x, whole.y});
    if (x < 0 || y < 0 || x + width > whole.x || y + height > whole.y)
        throw DataError("region: it leaves the texture");
    // Rows count from the top, so the bottom edge has the larger v: region [64, 32, 64, 32] of a
    // 256 by 128 texture gives (0.25, 0.5) and (0.5, 0.25).
    sprite->uvBottomLeft = Vec2(x, y + height) / whole;
    sprite->uvTopRight = Vec2(x + width, y) / whole;
    sprite->size = size.value_or(Vec2(width, height));
    if (sprite->size.x <= 0 || sprite->size.y <= 0 || sprite->pixelsPerUnit <= 0)
        throw DataError("size and pixelsPerUnit must be above 0");
    const Border& border = sprite->border;
    // Measured against the design size, not the region. Margins of 50 and 50 on a width of 100
    // still pass, leaving no middle.
    if (border.left + border.right > sprite->size.x || border.bottom + border.top > sprite->size.y)
        throw DataError("border: it is wider than the sprite");
    // An empty shape passes. The comparison is negated so that NaN is refused too.
    for (const auto& [name, shape] :
         {std::pair{"shape", &sprite->shape}, {"firstLevelShape", &sprite->firstLevelShape}})
        if (shape->size() % 8 != 0 ||
            std::ranges::any_of(*shape, [](Vec2 spoke) { return !(spoke.x >= 0 && spoke.y >= 0 && spoke.y < 1e3f); }))
            throw DataError(fmt::format("{}: it needs a multiple of eight spokes, each of two lengths from 0", name));
    return sprite;
}

Sprite::Sprite(std::shared_ptr<Texture> whole) : texture(std::move(whole)), size(texture->Size()) {}

Rect Sprite::Bounds() const {
    // Size (200, 100) at 100 pixels per unit with pivot (0.5, 0) spans (-1, 0) to (1, 1).
    const Vec2 units = size / pixelsPerUnit;
    return {-pivot * units, (1.0f - pivot) * units};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const DataReader& data) {
    const auto atlas = std::make_shared<SpriteAtlas>();
    data.Read(Fields().Required("sprites", atlas->sprites));
    return atlas;
}

Event<const std::string&, const SpriteAtlas::Receiver&>& SpriteAtlas::Requested() {
    // Created on first use, so it exists whichever caller comes first.
    static Event<const std::string&, const Receiver&> requested;
    return requested;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Null entries are skipped, and the first of equal names wins.
    const auto found =
        std::ranges::find_if(sprites, [&](const auto& sprite) { return sprite && sprite->name == spriteName; });
    return found == sprites.end() ? nullptr : *found;
}

} // namespace tallowby::platform
