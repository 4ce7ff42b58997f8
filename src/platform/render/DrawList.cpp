/*
 * Turns the shapes that drawables emit into packed quads of a `Picture`, then cuts down its draw
 * calls. `Draw` works out style, alpha and transform for one drawable and calls it back; the
 * shapes it adds end in `AddRect` or `AddQuad`, which take room from `NextQuad`. Only `NextQuad`
 * opens batches, so vertices lie in paint order, four to a quad. `Regroup` runs on the finished
 * picture and relies on that layout. The picture's `worldToClip` and `viewport` must be set
 * beforehand, since scissors, footprints and levels of detail are computed from them.
 */
#include "platform/render/DrawList.h"

#include <limits>
#include <numbers>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Geometry.h"
#include "platform/render/Masks.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
namespace {

/// More repeats than this along one side are stretched, so that a mistaken size cannot exhaust the memory.
constexpr float MAX_TILES = 256;

/// A stretch along one axis and the fractions of the sprite that it shows.
struct Strip {
    float from;
    float to;
    float spriteFrom;
    float spriteTo;
};

/// The low border, the middle and the high border along one axis.
std::array<Strip, 3> Slice(const Sprite& sprite, const Rect& rect, float unitsPerPixel, int axis) {
    const float low = axis == 0 ? sprite.border.left : sprite.border.bottom;
    const float high = axis == 0 ? sprite.border.right : sprite.border.top;
    const float length = rect.Size()[axis];
    // Borders that do not fit shrink together until they share the whole length: borders of 10 and
    // 30 pixels at 1 unit per pixel over a length of 20 get a scale of 0.5, so 5 and 15 units, and
    // the middle is empty.
    const float scale = (low + high) * unitsPerPixel > length && low + high > 0 ? length / (low + high) : unitsPerPixel;
    const Strip middle{rect.min[axis] + low * scale, rect.max[axis] - high * scale, low / sprite.size[axis],
                       1 - high / sprite.size[axis]};
    // Neighbouring strips reuse the very same end values, so rounding cannot open a gap between
    // them.
    return {Strip{rect.min[axis], middle.from, 0, middle.spriteFrom}, middle,
            Strip{middle.to, rect.max[axis], middle.spriteTo, 1}};
}

/// The borders along one axis, with the middle repeated between them.
std::vector<Strip> Tile(const Sprite& sprite, const Rect& rect, float unitsPerPixel, float scroll, int axis) {
    const auto [low, middle, high] = Slice(sprite, rect, unitsPerPixel, axis);
    const float length = middle.to - middle.from;
    // The lower bound also keeps the tile above zero when the borders take up the whole sprite and
    // leave no middle to repeat.
    const float tile =
        std::max((middle.spriteTo - middle.spriteFrom) * sprite.size[axis] * unitsPerPixel, length / MAX_TILES);
    std::vector<Strip> strips{low, high};
    // An empty middle would make the count below 0 / 0, and an infinite one has no usable tile
    // size. The borders are still returned.
    if (!(length > 0) || !std::isfinite(length))
        return strips;

    const auto at = [&](float tiles) { return std::clamp(middle.from + tiles * tile, middle.from, middle.to); };
    const auto shown = [&](float fraction) { return Lerp(middle.spriteFrom, middle.spriteTo, Clamp01(fraction)); };
    const float count = length / tile;
    // Starts in the range above -1 up to 0, so that a tile cut by the low edge is included. With a
    // scroll of 0.25 and a count of 2.5 the starts are -0.75, 0.25, 1.25 and 2.25: the first strip
    // shows the tile from 0.75 to 1, the last from 0 to 0.25.
    for (float start = scroll - std::ceil(scroll); start < count; ++start)
        strips.push_back({at(start), at(start + 1), shown(-start), shown(count - start)});
    return strips;
}

// Skips cells without area, such as those of a border of zero width or of a middle that the
// borders have squeezed out.
void AddCell(DrawList& list, const Sprite& sprite, const Strip& column, const Strip& row, const Color& color) {
    if (column.to > column.from && row.to > row.from)
        list.AddRect(*sprite.texture, {{column.from, row.from}, {column.to, row.to}},
                     sprite.Uv({column.spriteFrom, row.spriteFrom}), sprite.Uv({column.spriteTo, row.spriteTo}), color);
}

// Rounds to the nearest step, so 0.5 gives 128. The comparison with zero is false for NaN too,
// which therefore becomes 0 rather than an undefined conversion.
std::uint8_t ToByte(float channel) {
    return channel > 0 ? static_cast<std::uint8_t>(channel < 1 ? channel * 255 + 0.5f : 255) : 0;
}

/// Spelled out, as this runs for every vertex and must be quick in unoptimised builds too.
Vec3 Transform(const Mat4& matrix, float x, float y, float z) {
    // glm stores matrices column by column, so `m[12]` to `m[14]` are the translation. The bottom
    // row is left out, which is right only for a matrix without perspective, as a local-to-world
    // matrix is.
    const float* m = &matrix[0].x;
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

/// The ring of a sprite that has a shape, a fan for each wedge between two spokes. Neighbouring wedges share the
/// points on their common spoke, so that no pixel is drawn twice or left out.
void AddShape(DrawList& list, const Sprite& sprite, std::span<const Vec2> shape, const Rect& rect, const Color& color) {
    // Must be a multiple of 8 and not 0: the test for eighths below divides by `count / 8`.
    const size_t count = shape.size();
    struct Spoke {
        /// Where a straight edge to the next spoke may run, inside the rectangle or not.
        Vec2 outer;
        /// The ends of the ring along the spoke, inside the rectangle.
        Vec2 start;
        Vec2 end;
        bool isInside = false;
    };
    std::vector<Spoke> spokes(count);
    for (size_t k = 0; k < count; ++k) {
        // Every eighth of a turn lies on a spoke, and those that meet the rectangle's sides and corners are exact.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(count);
        Vec2 direction(std::cos(angle), std::sin(angle));
        // Dividing by the longer component moves the point out to the border of the square from -1
        // to 1, in which the whole ring is worked out before `vertex` maps it to the rectangle.
        Vec2 corner = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        if (k % (count / 8) == 0) {
            corner = glm::round(corner);
            direction = corner / glm::length(corner);
        }
        // `x` is how far from the centre the ring begins along this spoke and `y` how far out it
        // ends, in units of that square.
        const Vec2 limits = shape[k];
        Spoke& spoke = spokes[k];
        spoke.outer = direction * limits.y;
        spoke.isInside = limits.y < glm::length(corner);
        spoke.end = spoke.isInside ? spoke.outer : corner;
        // Held back to the end of the spoke, so that a ring which begins beyond the rectangle
        // becomes empty instead of turning inside out.
        spoke.start = direction * std::min(limits.x, glm::length(spoke.end));
    }
    const auto vertex = [&](Vec2 point) {
        const Vec2 fraction = (point + 1.0f) * 0.5f;
        return Vertex{Vec3(rect.min + fraction * rect.Size(), 0), sprite.Uv(fraction), color};
    };
    std::vector<Vertex> fan;
    for (size_t k = 0; k < count; ++k) {
        const Spoke& from = spokes[k];
        const Spoke& to = spokes[(k + 1) % count];
        const bool isEmpty = from.start == from.end && to.start == to.end;
        // When just one spoke ends inside, the outer edge still cuts the rectangle's side between
        // the two, and a triangle may remain even though both spokes are empty. Such a wedge must
        // not be skipped.
        if (isEmpty && from.isInside == to.isInside)
            continue;
        fan = {vertex(from.start), vertex(from.end)};
        if (from.isInside != to.isInside) {
            // The straight edge between the outer points leaves the rectangle through the side that the wedge meets.
            const Vec2 middle = from.end + to.end;
            const int axis = std::abs(middle.x) >= std::abs(middle.y) ? 0 : 1;
            const float side = middle[axis] > 0 ? 1.0f : -1.0f;
            // Finds where the outer edge reaches the side: from x = 0.8 to x = 1.3 with the side
            // at 1, the fraction is 0.2 / 0.5 = 0.4. One end lies within the side and the other on
            // or beyond it, which keeps the divisor from being zero.
            fan.push_back(vertex(
                glm::mix(from.outer, to.outer, (side - from.outer[axis]) / (to.outer[axis] - from.outer[axis]))));
        }
        fan.push_back(vertex(to.end));
        fan.push_back(vertex(to.start));
        list.AddFan(*sprite.texture, fan);
    }
}

/// How many of the latest batches a batch may move past.
constexpr size_t REGROUP_REACH = 24;

/// The pixels that a batch may touch, or none when this cannot be told.
std::optional<Rect> Footprint(const Picture& picture, const Batch& batch) {
    // Starts inside out, so that the first vertex sets both corners.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    const auto first = picture.vertices.begin() + 4 * static_cast<ptrdiff_t>(batch.firstQuad);
    for (auto vertex = first; vertex != first + 4 * static_cast<ptrdiff_t>(batch.quadCount); ++vertex) {
        const Vec4 clip = picture.worldToClip * Vec4(vertex->position, 1);
        // A point at or behind the eye has no meaningful pixel after the division by `w`. The
        // result without a value then counts as overlapping everything in `Overlap`.
        if (!(clip.w > 0))
            return std::nullopt;
        const Vec2 pixel = picture.viewport.At(Vec2(clip) / clip.w * 0.5f + 0.5f);
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    // A pixel whose centre lies just outside may still be reached by rounding.
    return Rect{box.min - 1.0f, box.max + 1.0f};
}

bool Overlap(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return !a || !b || (a->min.x < b->max.x && b->min.x < a->max.x && a->min.y < b->max.y && b->min.y < a->max.y);
}

} // namespace

// Builds groups of batches in paint order, then copies the vertices group by group. `head` and
// `members` point into `picture.batches`, which must therefore stay untouched until the copy is
// complete. With batches A, B, A where B lies apart from the second A, the result is A with both
// parts, then B.
void Regroup(Picture& picture) {
    struct Group {
        const Batch* head;
        std::vector<const Batch*> members;
        std::optional<Rect> footprint;
    };
    std::vector<Group> groups;
    for (const Batch& batch : picture.batches) {
        const std::optional<Rect> footprint = Footprint(picture, batch);
        Group* joined = nullptr;
        if (!batch.style.shading.UsesStencil()) {
            const size_t reach = std::min(groups.size(), REGROUP_REACH);
            for (auto group = groups.rbegin(); group != groups.rbegin() + static_cast<ptrdiff_t>(reach); ++group) {
                // Tested before the overlap, since a batch may cover the group that it joins: it
                // is appended after the members there and so is still painted over them.
                if (group->head->texture == batch.texture && group->head->style == batch.style) {
                    joined = &*group;
                    break;
                }
                // Going further back would paint this batch before something that it covers, or
                // move it past a stencil batch, whose place in the order must hold.
                if (group->head->style.shading.UsesStencil() || Overlap(group->footprint, footprint))
                    break;
            }
        }
        if (!joined) {
            groups.push_back({&batch, {&batch}, footprint});
            continue;
        }
        joined->members.push_back(&batch);
        // The joint box may take in space that neither batch touches. That can only prevent a
        // later move, not allow a wrong one. Once one footprint is unknown, the group's is too.
        if (joined->footprint && footprint)
            joined->footprint = Rect{glm::min(joined->footprint->min, footprint->min),
                                     glm::max(joined->footprint->max, footprint->max)};
        else
            joined->footprint = std::nullopt;
    }
    // Nothing was joined, so the picture is already in its final form and the copy is spared.
    if (groups.size() == picture.batches.size())
        return;

    std::vector<PackedVertex> vertices;
    vertices.reserve(picture.vertices.size());
    std::vector<Batch> batches;
    for (const Group& group : groups) {
        Batch& merged = batches.emplace_back(*group.head);
        // The copied head still carries its old range, so both values are set anew for the rebuilt
        // vertex array.
        merged.firstQuad = static_cast<int>(vertices.size() / 4);
        merged.quadCount = 0;
        for (const Batch* member : group.members) {
            const auto first = picture.vertices.begin() + 4 * static_cast<ptrdiff_t>(member->firstQuad);
            vertices.insert(vertices.end(), first, first + 4 * static_cast<ptrdiff_t>(member->quadCount));
            merged.quadCount += member->quadCount;
        }
    }
    picture.vertices = std::move(vertices);
    picture.batches = std::move(batches);
}

void DrawList::Draw(Drawable& drawable, const DrawState& state) {
    // A change of style only clears the flag; the batch itself is opened by `NextQuad`, so a
    // drawable that emits nothing leaves no empty batch behind.
    if (BatchStyle style = StyleOf(drawable, state); style != _style) {
        _style = std::move(style);
        _styleInUse = false;
    }
    if (_style.scissor && (_style.scissor->Width() <= 0 || _style.scissor->Height() <= 0))
        return;

    const Material* material = drawable.material.get();
    _alpha = material ? state.alpha * material->Opacity() : state.alpha;
    SetAdditive(material ? material->Additive() : 0);
    SetTransform(drawable.GetNode().WorldMatrix());
    _clip = state.clip;
    drawable.Draw(*this);
}

bool DrawList::IsClippedAway(const Rect& local) const {
    if (!_clip)
        return false;
    // Compares the world-space box around the transformed rectangle with the clip. A 2 by 1
    // rectangle turned by 90 degrees gets a size of 1 by 2. For other angles the box is larger
    // than the rectangle, so the answer may be false for one that is just outside, but visible
    // geometry is kept.
    const Vec2 center = _transform * Vec4(local.Center(), 0, 1);
    const Vec2 size = glm::abs(Vec2(_transform[0])) * local.Width() + glm::abs(Vec2(_transform[1])) * local.Height();
    return glm::any(glm::greaterThan(glm::abs(center - _clip->Center()), (size + _clip->Size()) / 2.0f));
}

BatchStyle DrawList::StyleOf(const Drawable& drawable, const DrawState& state) const {
    BatchStyle style;
    if (state.clip)
        style.scissor = ToPixels(*state.clip);
    if (const auto [mask, inverted] = drawable.ChooseMask(state.mask); mask) {
        style.mask = mask->Shape();
        style.mask->inverted = inverted;
    }
    if (drawable.material) {
        style.shading = drawable.material->GetShading();
        if (const Texture* softMask = drawable.material->SoftMask()) {
            const Mat4 clipToView = glm::scale(glm::translate(Mat4(1), {0.5f, 0.5f, 0}), {0.5f, 0.5f, 1});
            // Replaces a mask chosen above. The matrix takes clip space from -1 to 1 into 0 to 1,
            // which lays the texture over the camera's whole view instead of over the drawable.
            style.mask = {.texture = softMask->Data(),
                          .worldToShape = clipToView * _picture.worldToClip,
                          .readsRed = true,
                          .inverted = true};
        }
    }
    return style;
}

Rect DrawList::ToPixels(const Rect& world) const {
    const auto project = [this](Vec2 point) {
        const Vec4 clip = _picture.worldToClip * Vec4(point, 0, 1);
        return glm::round(_picture.viewport.At(Vec2(clip) / clip.w * 0.5f + 0.5f));
    };
    // Projecting may swap the corners, for instance in a mirrored view, so they are sorted again
    // before being limited to the viewport.
    const Vec2 a = project(world.min);
    const Vec2 b = project(world.max);
    return Overlap({glm::min(a, b), glm::max(a, b)}, _picture.viewport);
}

float DrawList::PixelsPerUnit() const {
    const Mat4 localToClip = _picture.worldToClip * _transform;
    const Vec2 halfViewport = _picture.viewport.Size() * 0.5f;
    // Clip space is 2 wide, hence half the viewport: an x axis of 0.01 in clip space on a target
    // 800 wide covers 4 pixels. In perspective this holds at the local origin, and an origin
    // behind the eye gives 0.
    const float longest =
        std::max(glm::length(Vec2(localToClip[0]) * halfViewport), glm::length(Vec2(localToClip[1]) * halfViewport));
    return localToClip[3].w > 0 ? longest / localToClip[3].w : 0;
}

// The pointer is good only until the next call, as growing the array may move it. While
// `_styleInUse` is set, the costlier comparison of styles is skipped.
PackedVertex* DrawList::NextQuad(const Texture& texture) {
    auto& batches = _picture.batches;
    auto& vertices = _picture.vertices;
    const size_t first = vertices.size();
    if (batches.empty() || batches.back().texture != texture.Data() || (!_styleInUse && batches.back().style != _style))
        batches.push_back({texture.Data(), _style, static_cast<int>(first / 4)});
    _styleInUse = true;
    ++batches.back().quadCount;
    vertices.resize(first + 4);
    return vertices.data() + first;
}

// Additive light lowers only the stored alpha, not the colour: opaque white at alpha 0.5 and fully
// additive gives 128, 128, 128, 0.
Pixel DrawList::Premultiply(const Color& color) const {
    const float alpha = Clamp01(color.a * _alpha);
    return {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(alpha * _coverage)};
}

PackedVertex DrawList::Pack(const Vertex& vertex) const {
    return {Transform(_transform, vertex.position.x, vertex.position.y, vertex.position.z), vertex.uv,
            Premultiply(vertex.color)};
}

void DrawList::AddQuad(const Texture& texture, const Quad& quad) {
    PackedVertex* corner = NextQuad(texture);
    for (const Vertex& vertex : quad)
        *corner++ = Pack(vertex);
}

void DrawList::AddRect(const Texture& texture, const Rect& rect, Vec2 uvBottomLeft, Vec2 uvTopRight,
                       const Color& color) {
    const Pixel packed = Premultiply(color);
    // Left out before `NextQuad`, so that it costs neither a quad nor a batch. Additive shapes
    // pass, since their colour is not zero although their alpha is.
    if (packed == Pixel{})
        return;
    PackedVertex* corners = NextQuad(texture);
    corners[0] = {Transform(_transform, rect.min.x, rect.min.y, 0), uvBottomLeft, packed};
    corners[1] = {Transform(_transform, rect.min.x, rect.max.y, 0), {uvBottomLeft.x, uvTopRight.y}, packed};
    corners[2] = {Transform(_transform, rect.max.x, rect.max.y, 0), uvTopRight, packed};
    corners[3] = {Transform(_transform, rect.max.x, rect.min.y, 0), {uvTopRight.x, uvBottomLeft.y}, packed};
}

// Five vertices give the quads 0, 1, 2, 3 and 0, 3, 4, 4. Fewer than three give nothing.
void DrawList::AddFan(const Texture& texture, std::span<const Vertex> vertices) {
    // A quad is a fan of two triangles; an odd one out repeats its last corner.
    for (size_t i = 1; i + 1 < vertices.size(); i += 2)
        AddQuad(texture, {vertices[0], vertices[i], vertices[i + 1], vertices[std::min(i + 2, vertices.size() - 1)]});
}

bool DrawList::DrawsFirstLevelShape(const Sprite& sprite, const Rect& rect) const {
    // Software GL sets up each triangle at some cost, which a small sprite's clear corners do not repay.
    constexpr float LEAST_PIXELS = 128 * 128;
    const Mat4 localToClip = _picture.worldToClip * _transform;
    const float w = localToClip[3].w;
    if (localToClip[0].w != 0 || localToClip[1].w != 0 || !(w > 0))
        return false; // seen in perspective
    const Vec2 halfViewport = _picture.viewport.Size() * 0.5f;
    const glm::mat2 pixelsPerUnit(Vec2(localToClip[0]) * halfViewport / w, Vec2(localToClip[1]) * halfViewport / w);
    // The determinant is the area in pixels of one square unit, so this measures the drawn area
    // even when turned or skewed. Passing it also means that the matrix can be inverted below.
    // Written as a negation so that NaN fails.
    if (!(std::abs(glm::determinant(pixelsPerUnit) * rect.Width() * rect.Height()) >= LEAST_PIXELS))
        return false;
    const Vec2 texels = glm::abs(sprite.uvTopRight - sprite.uvBottomLeft) * sprite.texture->Size();
    const glm::mat2 texelsPerUnit(texels.x / rect.Width(), 0, 0, texels.y / rect.Height());
    // As GL defines it: the texels that one pixel step crosses, the longer way. A rect or view of no size fails.
    const glm::mat2 texelsPerPixel = texelsPerUnit * glm::inverse(pixelsPerUnit);
    return std::max(glm::length(texelsPerPixel[0]), glm::length(texelsPerPixel[1])) <=
           FIRST_LEVEL_MOST_TEXELS_PER_PIXEL;
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, const Color& color) {
    const std::vector<Vec2>& shape =
        !sprite.firstLevelShape.empty() && DrawsFirstLevelShape(sprite, rect) ? sprite.firstLevelShape : sprite.shape;
    if (shape.empty())
        AddRect(*sprite.texture, rect, sprite.uvBottomLeft, sprite.uvTopRight, color);
    else if (Premultiply(color) != Pixel{})
        AddShape(*this, sprite, shape, rect, color);
}

void DrawList::AddSliced(const Sprite& sprite, const Rect& rect, float unitsPerPixel, const Color& color,
                         bool fillCenter) {
    const auto columns = Slice(sprite, rect, unitsPerPixel, 0);
    const auto rows = Slice(sprite, rect, unitsPerPixel, 1);
    for (const Strip& row : rows)
        for (const Strip& column : columns)
            if (fillCenter || &row != &rows[1] || &column != &columns[1])
                AddCell(*this, sprite, column, row, color);
}

// Draws one cell for each pair of strips: 3 tiles each way between borders make 5 by 5 cells.
// `Tile` lists both borders before the tiles, which does no harm as the cells do not overlap.
void DrawList::AddTiled(const Sprite& sprite, const Rect& rect, float unitsPerPixel, const Color& color, Vec2 scroll) {
    const auto columns = Tile(sprite, rect, unitsPerPixel, scroll.x, 0);
    for (const Strip& row : Tile(sprite, rect, unitsPerPixel, scroll.y, 1))
        for (const Strip& column : columns)
            AddCell(*this, sprite, column, row, color);
}

} // namespace tallowby::platform
