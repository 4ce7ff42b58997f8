#pragma once

#include <deque>
#include <memory>

#include "platform/animation/Curve.h"
#include "platform/animation/Gradient.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace tallowby::platform {

/// A ribbon along the way that the node has just come. Every public member is a field of the same name.
/// Lengths are in the node's own units.
class TrailRenderer : public Drawable {
public:
    /// Forgets the way so far. The new ribbon starts wherever the node is at the end of this frame.
    void Clear() { _points.clear(); }

    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;

    /// Seconds that a point of the ribbon lasts.
    float time = 0.3f;
    float width = 0.3f;
    /// Factors, from the head at 0 to the tail at 1.
    Curve widthOverLength{{0, 1}, {1, 0, Ease::Linear}};
    Gradient colorOverLength;
    /// Stretched along the ribbon, with its right side at the head. Without one, the ribbon has soft edges.
    std::shared_ptr<Sprite> sprite;
    bool additive = false;
    /// When false, the ribbon stops growing and runs out.
    bool emitting = true;

private:
    struct Point {
        Vec3 position;
        double born;
    };

    void OnDisable() override { Clear(); }
    void OnLateUpdate() override;
    void DropExpiredPoints();

    /// In the world, the head first.
    std::deque<Point> _points;
};

} // namespace tallowby::platform
