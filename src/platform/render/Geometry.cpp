/*
 * Builds world boxes around flat local shapes and tests them against the six planes of a view.
 */
#include "platform/render/Geometry.h"

#include "platform/scene/Node.h"

namespace tallowby::platform {

Bounds Bounds::Around(const Node& node, std::span<const Vec2> localPoints) {
    // Starting from a real point keeps the world's origin out of the box. Without points, the box
    // is just the node's origin.
    const Vec3 first = node.LocalToWorld({localPoints.empty() ? Vec2(0) : localPoints.front(), 0});
    Bounds bounds{first, first};
    for (const Vec2 local : localPoints) {
        const Vec3 point = node.LocalToWorld({local, 0});
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

Bounds Bounds::Around(const Node& node, const Rect& local) {
    return Around(node, CornersOf(local));
}

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // A visible point has -w <= x <= w in clip space, and likewise y and z, so each bound
        // gives one plane.
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(_planes, [&](const Vec4& plane) {
        // If even the corner farthest along the plane's normal lies behind it, the whole box does.
        const Vec3 deepest = glm::mix(bounds.min, bounds.max, glm::greaterThan(Vec3(plane), Vec3(0)));
        return glm::dot(plane, Vec4(deepest, 1)) >= 0;
    });
}

std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
}

Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.min, b.min);
    return {min, glm::max(min, glm::min(a.max, b.max))};
}

} // namespace tallowby::platform
