#pragma once

#include <functional>

#include "game/ui/mini/IslandMarker.h"

namespace tallowby::platform {
class Animator;
class Camera;
class ParticleSystem;
} // namespace tallowby::platform

namespace tallowby::game {

/// The sight over one decor of an island under attack.
class TargetItem final : public IslandMarker {
public:
    Task<> PlayIn();
    Task<> PlayActivate();
    /// Hides it at the end. `activated` starts from the size that `PlayActivate` left.
    Task<> PlayOut(bool activated = false);

    void Bind(Fields& fields) override;

private:
    Ref<Node> _target;
};

/// The cannon at the bottom of the screen. It has a camera of its own; only its ball flies in the island's world.
class CannonItemAnimator final : public Component {
public:
    /// The barrel turns no further to either side, in degrees.
    static constexpr float ANGLE_RANGE = 15;

    Task<> PlayIn(CancellationToken token);
    /// Aims at a point of the island, fires, and slides out. It does not wait for the ball.
    Task<> PlayShot(Vec3 target, std::function<void()> onShotFired, CancellationToken token);

    void Bind(Fields& fields) override;

private:
    void OnWake() override;
    float AngleTo(Vec3 target) const;
    Task<> AnimateBallFlight(Vec3 target, CancellationToken token);

    Ref<Camera> _camera;
    /// Of the stand with its barrel.
    float _height = 0;
    Ref<Node> _cannonStand;
    Ref<Node> _cannonHandle;
    Ref<Animator> _cannonAnimator;
    /// Both play whenever they are switched on.
    Ref<Node> _cannonFireParticles;
    Ref<Node> _cannonShotParticles;
    Ref<Node> _ball;
    Ref<Node> _ballAnchor;
    Vec3 _initPosition{0};
    Vec3 _outPosition{0};
};

/// The shield that saves a decor.
class ShieldAnimator final : public Component {
public:
    Task<> PlayIn(CancellationToken token);
    Task<> PlayOut(CancellationToken token);

    void Bind(Fields& fields) override;

private:
    Ref<Animator> _animator;
    Ref<ParticleSystem> _particles;
};

} // namespace tallowby::game
