/*
 * Keeps one camera per type and animates its node. CenterOn works out a position and leaves the
 * motion to Move, which advances frame by frame; Shake hands its motion to a tween. All of them
 * find the node through NodeOf, so Add must come first.
 */
#include "game/meta/island/CameraController.h"

#include <stdexcept>

#include "game/data/library/ControlLibrary.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {

constexpr float SHAKE_SECONDS = 1;
constexpr int SHAKE_VIBRATO = 8;

void CameraController::Add(CameraType type, const Ref<Camera>& camera, bool useDepth) {
    // emplace does not replace an entry, so on a duplicate the first camera stays registered and
    // the new one's quality is left untouched.
    if (!_cameras.emplace(type, camera).second)
        throw std::logic_error("A camera of this type is registered already");
    const ControlClient& settings = ControlLibrary::Client();
    camera->quality = {.antiAliasing = settings.antiAliasing, .depthTexture = useDepth && settings.cameraDepth};
}

Task<> CameraController::Move(CameraType type, Vec3 to, float time, CancellationToken token) const {
    const Ref<Node> camera = NodeOf(type);
    const Vec3 from = camera->Position();
    float elapsed = 0;
    // With a `time` of 1 and frames of 0.25 s, the camera is placed at 0, 25, 50 and 75 percent of
    // the way. A `time` of 0 or less moves nothing and avoids the division.
    while (elapsed < time && !token.IsCancelled()) {
        camera->SetPosition(Lerp(from, to, elapsed / time));
        elapsed += Time::Delta();
        co_await NextFrame();
    }
}

Task<> CameraController::CenterOn(CameraType type, Vec3 target, float distance, float time, float clampedDistance,
                                  CancellationToken token) const {
    // A target of (30, 0, 40) is 50 from the origin; with a limit of 10 it becomes (6, 0, 8). The
    // limit being above 0 also keeps a zero vector from being normalized.
    if (clampedDistance > 0 && glm::length(target) > clampedDistance)
        target = glm::normalize(target) * clampedDistance;
    co_await Move(type, target - NodeOf(type)->Forward() * distance, time, token);
}

Task<> CameraController::Shake(CameraType type, float strength, CancellationToken token) const {
    const Ref<Node> camera = NodeOf(type);
    if (!token.IsCancelled())
        co_await tween::Shake(camera, {0, strength, 0}, SHAKE_SECONDS, SHAKE_VIBRATO).Await(token, OnCancel::Complete);
}

Ref<Node> CameraController::NodeOf(CameraType type) const {
    const auto found = _cameras.find(type);
    if (found == _cameras.end())
        throw std::out_of_range("No camera of this type is registered");
    return found->second->GetNode();
}

} // namespace tallowby::game
