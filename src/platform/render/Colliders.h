#pragma once

#include <optional>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

/// A flat shape in its node's plane that rays can hit.
class Collider : public Component {
public:
    Bounds WorldBounds() const;
    /// How far along the ray the shape is met, if it is.
    std::optional<float> Intersect(const Ray& ray) const;

private:
    /// The corners in order, in local units.
    virtual std::vector<Vec2> Outline() const = 0;
};

/// Fields: `size`, `offset` (of the centre).
class BoxCollider : public Collider {
public:
    void Bind(Fields& fields) override;

    Vec2 size{1};
    Vec2 offset{0};

private:
    std::vector<Vec2> Outline() const override;
};

/// Fields: `points`. The shape need not be convex.
class PolygonCollider : public Collider {
public:
    void Bind(Fields& fields) override;

    std::vector<Vec2> points;

private:
    std::vector<Vec2> Outline() const override { return points; }
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    float distance = 0;
};

/// The nearest running collider on the ray; of equally near ones, the last in the hierarchy.
std::optional<RaycastHit> Raycast(const Ray& ray);

} // namespace tallowby::platform
