#pragma once

#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Animator;
}

namespace tallowby::game {

/// On the template "TransitionShipPath": the way from one island to the next.
class ShipPath final : public Component {
public:
    void Bind(Fields& fields) override;

    /// In order. The turn of the first and of the last about the vertical axis gives the ship's heading there.
    std::vector<Ref<Node>> points;
};

/// On the template "TransitionShip": the ship that sails on when a chapter is complete.
class ShipItemAnimator final : public Component {
public:
    void SetFollowStartTransform(const Ref<ShipPath>& path);
    Task<> PlayFollow(Ref<ShipPath> path, CancellationToken token);

    void Bind(Fields& fields) override;

private:
    Ref<Animator> _animator;
    /// Drawn facing right.
    Ref<Node> _picture;
};

} // namespace tallowby::game
