#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/movies/MovieScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/render/Geometry.h"

namespace tallowby::platform {
class Camera;
class Collider;
} // namespace tallowby::platform

namespace tallowby::game {

class TimeProcessor;

/// Moves objects of a movie when their animators say so: along two curves of world x and y, or towards a target at
/// an even speed. A move ends early when the object's box leaves the movie camera's view, and it advances only
/// while the movie clock runs. Make it with `std::make_shared`.
///
/// Each move direction is started and stopped by the `ObjectMoveTriggerBehaviour`s of its own animator, and moves
/// that animator's parent. Once ended, a direction ignores its start trigger until `Reset`.
class ObjectMoveController final : public Object {
public:
    /// The trigger that an animator gets when a move that asks for it ends.
    static constexpr std::string_view AFTER_MOVE_TRIGGER = "AfterMove";

    ObjectMoveController(const MovieScene& scene, const Camera& camera, std::shared_ptr<const TimeProcessor> clock);

    /// Listens to the behaviours, records where the moved objects stand and takes the camera's view. A broken
    /// direction is logged and skipped.
    void Setup();
    /// Stops every move and puts the moved objects back where they stood at `Setup`.
    void Reset();
    void Dispose();

    /// A move ended; it carries the move's start trigger.
    Event<const std::string&> OnObjectMoved;

private:
    void CreateCancellationTokenSources();
    void HandleStartTrigger(size_t direction);
    void StopObjectMoving(size_t direction, bool needCancel);
    bool CheckObjectAABB(size_t direction, const Collider& collider);
    /// The parent of the direction's animator, with its box collider; logs what is missing.
    std::pair<Ref<Node>, Ref<Collider>> MovedObject(const ObjectMoveDirection& direction) const;

    Task<> MoveObjectEvaluateCurveAwaiter(size_t direction, CancellationToken token);
    Task<> MoveObjectToPositionAwaiter(size_t direction, CancellationToken token);

    const MovieScene& _scene;
    const Camera& _camera;
    std::shared_ptr<const TimeProcessor> _timeProcessor;
    Frustum _cameraPlanes;
    /// By the direction's place in the scene; a direction that has ended has none.
    std::map<size_t, CancellationSource> _moveCancellations;
    std::vector<std::pair<Ref<Node>, Vec3>> _initPositions;
    std::vector<Subscription> _subscriptions;
};

} // namespace tallowby::game
