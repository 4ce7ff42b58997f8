/*
 * Sails a ship along the points of a path while its heading turns evenly from that of the first
 * point to that of the last. SetFollowStartTransform puts the ship on the first point and has to
 * run before PlayFollow, which moves on from wherever the ship stands. Both use the same helpers
 * for place and heading, so the start and the legs agree.
 */
#include "game/ui/journey/ShipItemAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float SECONDS_PER_POINT = 0.33f;

/// One unit nearer the camera than the point.
Vec3 PlaceAt(const Node& point) {
    return point.Position() - Vec3(0, 0, 1);
}

/// Degrees from the world's forward axis to the point's, about the vertical. A mirrored point gives the opposite.
float HeadingAt(const Node& point) {
    const Vec3 forward = point.Forward();
    // The clamp keeps a rounding error such as 1.0000001 from making acos return NaN. The result
    // has no sign, so the next line takes it from x: a forward of (0.5, 0, 0.866) gives 30, or -30
    // under a negative x scale.
    const float angle = glm::degrees(std::acos(std::clamp(forward.z, -1.0f, 1.0f)));
    return forward.x * point.WorldScale().x < 0 ? -angle : angle;
}

} // namespace

REGISTER_COMPONENT(ShipPath);
REGISTER_COMPONENT(ShipItemAnimator);

void ShipPath::Bind(Fields& fields) {
    fields.Required("points", points);
}

void ShipItemAnimator::SetFollowStartTransform(const Ref<ShipPath>& path) {
    const Node& first = *path->points.at(0);
    Node& ship = GetNode();
    ship.SetPosition(PlaceAt(first));
    ship.SetEuler({ship.Euler().x, ship.Euler().y, HeadingAt(first)});
    // A path that ends to the left of its start gets the mirrored picture.
    _picture->SetLocalScale({path->points.back()->Position().x < first.Position().x ? -1 : 1, 1, 1});
}

Task<> ShipItemAnimator::PlayFollow(Ref<ShipPath> path, CancellationToken token) {
    const std::vector<Ref<Node>> points = path->points;
    const Vec2 tilt = GetNode().Euler();
    const float from = HeadingAt(*points.at(0));
    const float to = HeadingAt(*points.back());

    _animator->SetTrigger("In");
    co_await Delay(160, token);
    // Starts at 1 because the ship already stands on point 0. Four points with headings from 30 to
    // -30 give 10, -10 and -30 over 0.99 s. With a single point the loop is skipped, and with it
    // the division by zero.
    for (size_t i = 1; i < points.size(); ++i) {
        const float heading = Lerp(from, to, static_cast<float>(i) / static_cast<float>(points.size() - 1));
        co_await tween::NewSequence()
            .Append(tween::Move(GetNode(), PlaceAt(*points[i]), SECONDS_PER_POINT))
            .Join(tween::Rotate(GetNode(), {tilt, heading}, SECONDS_PER_POINT))
            .Await(token);
    }
    _animator->SetTrigger("Out");
}

void ShipItemAnimator::Bind(Fields& fields) {
    fields("animator", _animator)("picture", _picture);
}

} // namespace tallowby::game
