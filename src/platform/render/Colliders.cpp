/*
 * Finds where a ray meets flat outlines. Raycast walks the running colliders below the world's
 * root; Intersect meets the ray with the node's plane and takes the point into local space, where
 * Encloses tests it against the corners that Outline gives.
 */
#include "platform/render/Colliders.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace tallowby::platform {
namespace {

/// Hits closer together than this are equally near.
constexpr float SAME_DISTANCE = 1e-4f;

bool Encloses(std::span<const Vec2> outline, Vec2 point) {
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        // Even-odd rule: each edge crossed to the right of the point flips the answer. A level
        // edge fails the first test, so the division never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y) && point.x < Lerp(a.x, b.x, (point.y - a.y) / (b.y - a.y)))
            inside = !inside;
    }
    return inside;
}

} // namespace

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(PolygonCollider);

Bounds Collider::WorldBounds() const {
    return Bounds::Around(GetNode(), Outline());
}

std::optional<float> Collider::Intersect(const Ray& ray) const {
    const Mat4& world = GetNode().WorldMatrix();
    // The node's x and y axes span the plane. The normal's length need not be 1, since it cancels
    // in the division for `distance`.
    const Vec3 normal = glm::cross(Vec3(world[0]), Vec3(world[1]));
    const float approach = glm::dot(normal, ray.direction);
    if (approach == 0)
        return std::nullopt;
    const float distance = glm::dot(normal, Vec3(world[3]) - ray.origin) / approach;
    if (distance < 0 || !Encloses(Outline(), GetNode().WorldToLocal(ray.At(distance))))
        return std::nullopt;
    return distance;
}

void BoxCollider::Bind(Fields& fields) {
    fields("size", size)("offset", offset);
}

std::vector<Vec2> BoxCollider::Outline() const {
    const auto corners = CornersOf({offset - size * 0.5f, offset + size * 0.5f});
    return {corners.begin(), corners.end()};
}

void PolygonCollider::Bind(Fields& fields) {
    fields.Required("points", points);
}

std::optional<RaycastHit> Raycast(const Ray& ray) {
    std::optional<RaycastHit> nearest;
    for (const Ref<Collider>& collider : World::Instance().Root().GetAllInChildren<Collider>()) {
        const auto distance = collider->IsRunning() ? collider->Intersect(ray) : std::nullopt;
        // With a hit at 5, a later one at 5.00005 replaces it and one at 5.001 does not.
        if (distance && (!nearest || *distance < nearest->distance + SAME_DISTANCE))
            nearest = {collider, ray.At(*distance), *distance};
    }
    return nearest;
}

} // namespace tallowby::platform
