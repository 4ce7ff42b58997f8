/*
 * Plays the attack on an island: the sights over its decors, the cannon and the shield. The cannon
 * waits out of view from OnWake, slides in with PlayIn, and in PlayShot aims, fires and slides out
 * while its ball flies on separately. Cannon and island are seen by different cameras, so aiming
 * and the ball's start are worked out through screen and viewport coordinates.
 */
#include "game/ui/mini/AttackItems.h"

#include "game/app/AppContent.h"
#include "game/app/audio/GameAudioController.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

const Vec3 ACTIVATED_SCALE{1.39f, 1.39f, 1};
/// How far the barrel leans away from the viewer, in degrees.
constexpr float BARREL_TILT = 30;

void PlaySound(SoundNames sound) {
    GameAudioController::Instance().PlaySfx(sound);
}

} // namespace

REGISTER_COMPONENT(TargetItem);
REGISTER_COMPONENT(CannonItemAnimator);
REGISTER_COMPONENT(ShieldAnimator);

// Not a coroutine: the node is switched on and shrunk to nothing during the call itself. The token
// is the one given to Init, which must have run before.
Task<> TargetItem::PlayIn() {
    GetNode().SetActive(true);
    _target->SetLocalScale(0);
    return tween::NewSequence()
        .Append(tween::Scale(_target, {1.2f, 1.2f, 1}, 0.08f))
        .Append(tween::Scale(_target, 1, 0.08f))
        .Await(_token);
}

Task<> TargetItem::PlayActivate() {
    _target->SetLocalScale(1);
    return tween::Scale(_target, ACTIVATED_SCALE, 0.16f).Await(_token);
}

Task<> TargetItem::PlayOut(bool activated) {
    // Sets the starting size afresh, so the shrinking does not depend on whether an earlier
    // animation reached its end.
    _target->SetLocalScale(activated ? ACTIVATED_SCALE : Vec3(1));
    co_await tween::Scale(_target, 0, 0.16f).Await(_token);
    GetNode().SetActive(false);
}

void TargetItem::Bind(Fields& fields) {
    IslandMarker::Bind(fields);
    fields("target", _target);
}

Task<> CannonItemAnimator::PlayIn(CancellationToken token) {
    _cannonStand->SetPosition(_outPosition);
    _cannonHandle->SetEuler({BARREL_TILT, 0, 0});
    return tween::Move(_cannonStand, _initPosition, 0.35f).Await(token, OnCancel::Complete);
}

Task<> CannonItemAnimator::PlayShot(Vec3 target, std::function<void()> onShotFired, CancellationToken token) {
    _cannonStand->SetPosition(_initPosition);
    _cannonAnimator->Play("Shot");
    // The turn is not awaited. It takes 0.66 s and so is over well before the fuse effect starts
    // at 1.16 s.
    tween::Rotate(_cannonHandle, {BARREL_TILT, 0, AngleTo(target)}, 0.66f).Await(token).Forget();
    PlaySound(SoundNames::AttackIslandTurnNoise);
    co_await Delay(1160, token);

    _cannonFireParticles->SetActive(true);
    PlaySound(SoundNames::AttackIslandBurn);
    co_await Delay(620, token);

    _cannonShotParticles->SetActive(true);
    PlaySound(SoundNames::AttackIslandShot);
    // Called 1.78 s into the shot, as the ball leaves and about half a second before it arrives.
    if (onShotFired)
        onShotFired();
    // The flight and the slide out both last half a second and run together, so the flight is not
    // awaited here.
    AnimateBallFlight(target, token).Forget();
    co_await tween::Move(_cannonStand, _outPosition, 0.5f).Await(token, OnCancel::Complete);
    _cannonFireParticles->SetActive(false);
    _cannonShotParticles->SetActive(false);
}

void CannonItemAnimator::Bind(Fields& fields) {
    fields("camera", _camera)("height", _height)("cannonStand", _cannonStand)("cannonHandle", _cannonHandle);
    fields("cannonAnimator", _cannonAnimator)("ball", _ball)("ballAnchor", _ballAnchor);
    fields("cannonFireParticles", _cannonFireParticles)("cannonShotParticles", _cannonShotParticles);
}

// Reads the resting place from the scene before anything moves the stand; PlayIn and PlayShot
// depend on both positions found here.
void CannonItemAnimator::OnWake() {
    _initPosition = _cannonStand->Position();
    // Viewport (1, 0) is the bottom right corner. Lowering it by the cannon's height puts the
    // stand out of view: a corner at y -5 and a height of 3 give -8.
    const Vec3 corner = _camera->ViewportToWorldPoint({1, 0, 0});
    _outPosition = {corner.x, corner.y - _height, _initPosition.z};
    _cannonStand->SetPosition(_outPosition);
    for (const Ref<Node>& node : {_ball, _cannonFireParticles, _cannonShotParticles})
        node->SetActive(false);
}

float CannonItemAnimator::AngleTo(Vec3 target) const {
    const Vec2 direction =
        AppContent::Instance().cameras.game->WorldToScreenPoint(target) - _camera->WorldToScreenPoint(_initPosition);
    // Zero points straight up, and x is negated because a positive turn about z goes to the left.
    // A target 100 pixels right and 100 up gives -45, which is limited to -15.
    return std::clamp(glm::degrees(std::atan2(-direction.x, direction.y)), -ANGLE_RANGE, ANGLE_RANGE);
}

Task<> CannonItemAnimator::AnimateBallFlight(Vec3 target, CancellationToken token) {
    constexpr float DURATION = 0.5f;
    constexpr float START_DEPTH = 15;
    constexpr float ARC_HEIGHT = 10;

    const Camera& island = *AppContent::Instance().cameras.game;
    // The muzzle's viewport point under the cannon's camera is placed into the island's world 15
    // units in front of the game camera, so the ball appears to leave the barrel.
    const Vec2 muzzle = _camera->WorldToViewportPoint(_ballAnchor->Position());
    const Vec3 start = island.ViewportToWorldPoint({muzzle, START_DEPTH});
    const Vec3 control = Lerp(start, target, 0.5f) + Vec3(0, ARC_HEIGHT, 0);
    _ball->SetRotation(island.GetNode().Rotation());
    _ball->SetActive(true);

    // The token is polled, and NextFrame is called without it, so that a cancelled flight leaves
    // the loop normally and still reaches the lines that hide the ball.
    for (float time = 0; time < DURATION && !token.IsCancelled(); co_await NextFrame()) {
        const float progress = time / DURATION;
        // Nested Lerps trace a quadratic curve that does not pass through the control point.
        // Raising that point by 10 lifts the middle of the flight by 5.
        _ball->SetPosition(Lerp(Lerp(start, control, progress), Lerp(control, target, progress), progress));
        _ball->SetLocalScale(Lerp(1.0f, 0.3f, progress));
        time += Time::Delta();
    }
    if (_ball)
        _ball->SetActive(false);
}

Task<> ShieldAnimator::PlayIn(CancellationToken token) {
    GetNode().SetActive(true);
    _animator->Play("In");
    _particles->Play();
    // Ends after a fixed half second, whatever the length of the animation.
    return Delay(500, token);
}

Task<> ShieldAnimator::PlayOut(CancellationToken token) {
    _animator->Play("Out");
    // The node is switched off only after the animation has played, or its end would be cut off.
    co_await _animator->WhenPlayed(token);
    GetNode().SetActive(false);
}

void ShieldAnimator::Bind(Fields& fields) {
    fields("animator", _animator)("particles", _particles);
}

} // namespace tallowby::game
