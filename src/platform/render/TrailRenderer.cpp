/*
 * Keeps a queue of timed world positions, newest at the front, and draws it as a ribbon. Each late
 * update trims the old end, then adds the node's position if it is emitting and has moved. Drawing
 * measures the whole length first, because width, colour and texture all depend on the fraction of
 * it covered.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/async/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

/// A cut across the ribbon.
struct Section {
    Vertex left;
    Vertex middle;
    Vertex right;
};

} // namespace

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Bind(Fields& fields) {
    Drawable::Bind(fields);
    fields("time", time)("width", width)("widthOverLength", widthOverLength)("colorOverLength", colorOverLength);
    fields("sprite", sprite)("additive", additive)("emitting", emitting);
}

void TrailRenderer::OnLateUpdate() {
    // Comes before the test of `emitting`, so that a stopped ribbon still runs out.
    DropExpiredPoints();
    if (!emitting)
        return;
    const Point head{GetNode().Position(), Time::Now()};
    // Only movement in x and y adds a point. While the node rests, a lone point is renewed, so the
    // next stretch is timed from the departure; a longer ribbon keeps its times and shrinks.
    if (_points.empty() || Vec2(_points.front().position) != Vec2(head.position))
        _points.push_front(head);
    else if (_points.size() == 1)
        _points.front() = head;
}

void TrailRenderer::DropExpiredPoints() {
    const double oldest = Time::Now() - time;
    while (!_points.empty() && _points.back().born < oldest) {
        const Point tail = _points.back();
        _points.pop_back();
        if (!_points.empty() && _points.back().born > oldest) {
            // The tail slides along the last stretch instead of jumping to its end.
            const Point& next = _points.back();
            // With `oldest` at 9.7, a tail born at 9.6 and the next point at 9.8, this is 0.5. The
            // new tail is born exactly at `oldest`, which ends the loop.
            const auto gone = static_cast<float>((oldest - tail.born) / (next.born - tail.born));
            _points.push_back({Lerp(tail.position, next.position, gone), oldest});
        }
    }
}

void TrailRenderer::Draw(DrawList& list) {
    float length = 0;
    for (size_t i = 1; i < _points.size(); ++i)
        length += glm::distance(_points[i - 1].position, _points[i].position);
    // Also covers no points or a single one, and keeps the division by `length` below from being
    // by zero.
    if (length == 0)
        return;

    // The points are already in the world; only the width still needs the node's scale, taken from
    // its x axis.
    list.SetTransform(Mat4(1));
    if (additive)
        list.SetAdditive(1);
    const Texture& texture = sprite ? *sprite->texture : Texture::White();
    const float halfWidth = width / 2 * glm::length(Vec3(GetNode().WorldMatrix()[0]));

    Section previous;
    float covered = 0;
    for (size_t i = 0; i < _points.size(); ++i) {
        const Vec3 here = _points[i].position;
        const Vec3 ahead = _points[i == 0 ? 0 : i - 1].position;
        // Runs from the neighbour behind to the one ahead, or to the point itself at either end,
        // so corners are mitred smoothly.
        const Vec2 along = ahead - _points[std::min(i + 1, _points.size() - 1)].position;
        covered += glm::distance(here, ahead);

        const float fraction = covered / length;
        // Neighbours that coincide, as when the node doubles back, give no direction; normalizing
        // zero would yield NaN, so the section has no width.
        const Vec2 across = along == Vec2(0) ? along : glm::normalize(Vec2(-along.y, along.x));
        const Vec3 side(across * halfWidth * widthOverLength.Evaluate(fraction), 0);
        const Color tint = color * colorOverLength.Evaluate(fraction);
        const Color edge = sprite ? tint : WithAlpha(tint, 0);
        const auto uv = [&](float height) { return sprite ? sprite->Uv({1 - fraction, height}) : Vec2(0); };

        const Section section{{here + side, uv(1), edge}, {here, uv(0.5f), tint}, {here - side, uv(0), edge}};
        // Two quads a stretch share the middle line, which lets the colour fade from it to both
        // edges.
        if (i > 0) {
            list.AddQuad(texture, {section.middle, section.left, previous.left, previous.middle});
            list.AddQuad(texture, {section.middle, section.right, previous.right, previous.middle});
        }
        previous = section;
    }
}

} // namespace tallowby::platform
