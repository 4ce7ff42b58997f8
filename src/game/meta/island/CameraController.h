#pragma once

#include <map>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Camera;
class Node;
} // namespace tallowby::platform

namespace tallowby::game {

/// Moves and shakes the cameras that show islands and movies. Each motion throws for a type that is not registered,
/// and ends without an error when its token is cancelled.
class CameraController final : public Singleton<CameraController> {
public:
    enum class CameraType { Main, Movie };

    /// Also applies the library's quality settings. Throws if the type has a camera already.
    void Add(CameraType type, const Ref<Camera>& camera, bool useDepth);
    void Remove(CameraType type) { _cameras.erase(type); }

    /// At even speed. It stops one frame short of `to`.
    Task<> Move(CameraType type, Vec3 to, float time, CancellationToken token = {}) const;
    /// Moves to `distance` in front of `target`. A `clampedDistance` above 0 first pulls the target to within that
    /// far of the world's origin.
    Task<> CenterOn(CameraType type, Vec3 target, float distance, float time, float clampedDistance,
                    CancellationToken token = {}) const;
    /// Up and down, for a second.
    Task<> Shake(CameraType type, float strength, CancellationToken token = {}) const;

private:
    Ref<Node> NodeOf(CameraType type) const;

    std::map<CameraType, Ref<Camera>> _cameras;
};

} // namespace tallowby::game
