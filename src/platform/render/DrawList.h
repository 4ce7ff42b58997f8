#pragma once

#include <array>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Picture.h"

namespace tallowby::platform {

class Drawable;
class Sprite;
class Texture;
struct DrawState;

/// A corner of a shape, in the local space of the drawable that emits it.
struct Vertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color color{1, 1, 1, 1};
};

/// Bottom left, top left, top right, bottom right.
using Quad = std::array<Vertex, 4>;

/// The geometry of one camera's picture. Neighbouring shapes that share a texture, clip, mask and shading become
/// one draw call; tint, alpha and additive blending never break a batch.
class DrawList {
public:
    /// Appends to `picture`, whose view must be set already.
    explicit DrawList(Picture& picture) : _picture(picture) {}

    /// Sets the list up for a drawable and has it draw itself.
    void Draw(Drawable& drawable, const DrawState& state);

    void AddQuad(const Texture& texture, const Quad& quad);
    /// An upright rectangle showing the texture from `uvBottomLeft` to `uvTopRight`.
    void AddRect(const Texture& texture, const Rect& rect, Vec2 uvBottomLeft, Vec2 uvTopRight, const Color& color);
    /// Triangles that all share the first vertex.
    void AddFan(const Texture& texture, std::span<const Vertex> vertices);

    /// The sprite stretched over `rect`.
    void AddSprite(const Sprite& sprite, const Rect& rect, const Color& color);
    /// Keeps the sprite's border at `unitsPerPixel` (less when `rect` is too small for it) and stretches the rest.
    void AddSliced(const Sprite& sprite, const Rect& rect, float unitsPerPixel, const Color& color,
                   bool fillCenter = true);
    /// As `AddSliced`, but repeats what lies between the borders, starting at the bottom left and
    /// shifted by `scroll` tiles.
    void AddTiled(const Sprite& sprite, const Rect& rect, float unitsPerPixel, const Color& color,
                  Vec2 scroll = Vec2(0));

    /// Replaces the matrix that takes the shapes that follow into world space.
    void SetTransform(const Mat4& localToWorld) { _transform = localToWorld; }
    /// From 0 to 1: how far the shapes that follow add their light instead of covering what lies behind.
    void SetAdditive(float additive) { _coverage = 1 - Clamp01(additive); }
    /// How many pixels of the target one local unit covers, for choosing a level of detail.
    float PixelsPerUnit() const;
    /// Whether `sprite` drawn over `rect` of the local space is drawn by its first-level shape: whether GL reads only
    /// the first mipmap level there, and it covers enough pixels for what the shape leaves out to outweigh its corners.
    bool DrawsFirstLevelShape(const Sprite& sprite, const Rect& rect) const;
    /// Whether a rectangle of the local space lies wholly outside the clip, for skipping costly geometry.
    bool IsClippedAway(const Rect& local) const;

private:
    BatchStyle StyleOf(const Drawable& drawable, const DrawState& state) const;
    Rect ToPixels(const Rect& world) const;
    /// Makes room for one more quad and returns its four vertices.
    PackedVertex* NextQuad(const Texture& texture);
    PackedVertex Pack(const Vertex& vertex) const;
    Pixel Premultiply(const Color& color) const;

    Picture& _picture;
    BatchStyle _style;
    /// Whether the last batch is known to have `_style`.
    bool _styleInUse = false;
    Mat4 _transform{1};
    std::optional<Rect> _clip;
    float _alpha = 1;
    float _coverage = 1;
};

/// Moves each batch forward into an earlier one of the same texture and style when nothing drawn between the two
/// overlaps it on the screen: the same picture in fewer draw calls. Batches that use the stencil stay where they are.
void Regroup(Picture& picture);

} // namespace tallowby::platform
