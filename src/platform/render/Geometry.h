#pragma once

#include <array>
#include <span>

#include "platform/core/Math.h"

namespace tallowby::platform {

class Node;

struct Ray {
    Vec3 origin{0};
    /// Of length 1.
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the world's axes.
struct Bounds {
    /// The smallest box around points of `node`'s local plane.
    static Bounds Around(const Node& node, std::span<const Vec2> localPoints);
    static Bounds Around(const Node& node, const Rect& local);

    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }

    Vec3 min{0};
    Vec3 max{0};
};

/// The space that a camera sees.
class Frustum {
public:
    /// Holds everything.
    Frustum() = default;
    explicit Frustum(const Mat4& worldToClip);

    bool Intersects(const Bounds& bounds) const;

private:
    /// Each faces inwards.
    std::array<Vec4, 6> _planes{};
};

/// Bottom left, top left, top right, bottom right.
std::array<Vec2, 4> CornersOf(const Rect& rect);
/// Has no area when the two do not overlap.
Rect Overlap(const Rect& a, const Rect& b);

} // namespace tallowby::platform
