#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/bundles/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace tallowby::platform {

class Texture;

/// Widths along the four sides of a rectangle.
struct Border {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    /// From `[left, bottom, right, top]`, or one number for all.
    static Border Read(const DataReader& data);

    bool operator==(const Border&) const = default;
};

/// A region of a texture. In a bundle, `sprite/NAME.json`:
///
///     {"texture": "ui-0", "region": [x, y, width, height], "size": [width, height], "pivot": [0.5, 0.5],
///      "border": [left, bottom, right, top], "pixelsPerUnit": 100}
///
/// `region` is in texels from the texture's top left and defaults to all of it. `size` defaults to the region's;
/// giving it lets art be stored finer or coarser than it was designed. Only `texture` is required.
///
/// `"shape": [[inner, outer], ...]`, written by the content build, tells where a large sprite shows anything: see
/// `shape`.
///
/// `{"atlas": "ui", "sprite": "coin"}` instead stands for a sprite of an atlas that may be loaded later. It is empty
/// until that atlas has been handed over (see `SpriteAtlas::Requested`).
class Sprite : public Asset {
public:
    static constexpr std::string_view KIND = "sprite";
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    static std::shared_ptr<Sprite> Load(const DataReader& data);

    Sprite() = default;
    /// The whole of a texture.
    explicit Sprite(std::shared_ptr<Texture> whole);

    /// The rectangle that the sprite covers around its pivot, in world units.
    Rect Bounds() const;
    /// The texture coordinates of a point given as fractions of the sprite from its bottom left.
    Vec2 Uv(Vec2 fraction) const { return uvBottomLeft + (uvTopRight - uvBottomLeft) * fraction; }

    std::shared_ptr<Texture> texture;
    Vec2 uvBottomLeft{0, 1};
    Vec2 uvTopRight{1, 0};
    /// In design pixels, which are also canvas units.
    Vec2 size{0};
    /// In fractions of the size, from the bottom left.
    Vec2 pivot{0.5f};
    /// The margins that slicing does not stretch, in design pixels.
    Border border;
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    /// Empty, or for each of a multiple of eight spokes from the middle of the sprite, the first pointing right and the
    /// others evenly spaced counter-clockwise: how far out the clear middle reaches, and how far out a straight edge
    /// to the next spoke's leaves nothing shown beyond it; in halves of the width and height. Whatever lies outside
    /// that ring is clear, to every mipmap and every texel that filtering reads there, so only the ring is drawn:
    /// software GL spends its time on the pixels covered, clear ones too.
    std::vector<Vec2> shape;
    /// Empty, or the same for a sprite drawn large enough that GL reads only the first mipmap level, whose texels
    /// filtering reaches are fewer: a tighter ring, used in place of `shape` where it holds.
    std::vector<Vec2> firstLevelShape;
};

/// A named set of sprites. In a bundle, `atlas/NAME.json`: `{"sprites": ["box-1", "box-2"]}`.
class SpriteAtlas : public Asset {
public:
    static constexpr std::string_view KIND = "atlas";
    static std::shared_ptr<SpriteAtlas> Load(const DataReader& data);

    using Receiver = std::function<void(const SpriteAtlas&)>;
    /// Raised with an atlas's name when a sprite needs it. Whoever has the atlas calls the receiver, now or later.
    static Event<const std::string&, const Receiver&>& Requested();

    /// Null when the atlas has no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;

    std::vector<std::shared_ptr<Sprite>> sprites;
};

} // namespace tallowby::platform
