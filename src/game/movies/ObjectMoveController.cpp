/*
 * Runs a movie's object moves as coroutines that the animators' triggers start and stop. Setup
 * checks the scene's move directions and subscribes to their behaviours; a start trigger then
 * takes the direction's cancellation token and launches the curve move or the move to a target.
 * The shared state is the map of cancellation sources: a direction can start only while it has a
 * source there, and StopObjectMoving takes it away. Reset builds the sources anew, while Dispose
 * drops them together with the subscriptions.
 */
#include "game/movies/ObjectMoveController.h"

#include <algorithm>

#include "game/movies/MovieBehaviours.h"
#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/scene/Node.h"

namespace tallowby::game {
namespace {

/// How near the target a move to it ends.
constexpr float ARRIVAL_DISTANCE = 0.01f;

Ref<ObjectMoveTriggerBehaviour> FindByTrigger(const std::vector<Ref<ObjectMoveTriggerBehaviour>>& behaviours,
                                              const std::string& trigger) {
    // The first match wins: if two behaviours of one animator share a trigger, only the first is
    // listened to.
    const auto found =
        std::ranges::find_if(behaviours, [&](const auto& behaviour) { return behaviour->trigger == trigger; });
    return found == behaviours.end() ? nullptr : *found;
}

} // namespace

// The scene is kept by reference and its directions are known by index, so the scene must outlive
// this object, and its list must keep its order and size while subscriptions or moves exist.
ObjectMoveController::ObjectMoveController(const MovieScene& scene, const Camera& camera,
                                           std::shared_ptr<const TimeProcessor> clock)
    : _scene(scene), _camera(camera), _timeProcessor(std::move(clock)) {}

void ObjectMoveController::Setup() {
    for (size_t index = 0; index < _scene.objectsMoveDirections.size(); ++index) {
        const ObjectMoveDirection& direction = _scene.objectsMoveDirections[index];
        if (!direction.object) {
            Log::Error("Move direction {} has no animator", index + 1);
            continue;
        }
        const std::string& name = direction.object->GetNode().name;
        if (direction.startTrigger.empty()) {
            Log::Error("Start trigger is empty in object '{}'", name);
            continue;
        }
        const Ref<Node> parent = direction.object->GetNode().Parent();
        if (!parent) {
            Log::Error("Object '{}' has no parent to move", name);
            continue;
        }
        if (direction.type == ObjectMoveDirection::MoveType::EvaluateTimeCurve &&
            (direction.moveCurveX.IsEmpty() || direction.moveCurveY.IsEmpty())) {
            Log::Error("Object '{}' has a move curve without keys", name);
            continue;
        }
        const auto behaviours = direction.object->Behaviours<ObjectMoveTriggerBehaviour>();
        if (behaviours.empty()) {
            Log::Error("Object '{}' doesn't contain any ObjectMoveTriggerBehaviour in it's animator", name);
            continue;
        }
        const auto start = FindByTrigger(behaviours, direction.startTrigger);
        if (!start) {
            Log::Error("There is no ObjectMoveTriggerBehaviour with START trigger '{}' in object '{}'",
                       direction.startTrigger, name);
            continue;
        }
        // Both behaviours are looked up before either is subscribed to, so a direction whose end
        // trigger isn't found doesn't get its start trigger either.
        if (!direction.endTrigger.empty()) {
            const auto end = FindByTrigger(behaviours, direction.endTrigger);
            if (!end) {
                Log::Error("There is no ObjectMoveTriggerBehaviour with END trigger '{}' in object '{}'",
                           direction.endTrigger, name);
                continue;
            }
            _subscriptions.push_back(
                end->OnTriggerCalled.Subscribe([this, index](const std::string&) { StopObjectMoving(index, true); }));
        }
        _subscriptions.push_back(
            start->OnTriggerCalled.Subscribe([this, index](const std::string&) { HandleStartTrigger(index); }));
        // Several directions may move the same parent. One entry is enough, because Reset only
        // needs the place where it stood at Setup.
        if (std::ranges::none_of(_initPositions, [&](const auto& entry) { return entry.first == parent; }))
            _initPositions.emplace_back(parent, parent->Position());
    }
    CreateCancellationTokenSources();
    // The view is taken once, so later movement of the camera doesn't change what counts as out of
    // view.
    _cameraPlanes = _camera.GetFrustum();
}

void ObjectMoveController::CreateCancellationTokenSources() {
    for (size_t index = 0; index < _scene.objectsMoveDirections.size(); ++index)
        _moveCancellations[index] = CancellationSource();
}

void ObjectMoveController::Reset() {
    // Moves are cancelled before the positions are restored, so that a running one doesn't go on
    // from the restored place.
    for (auto& [direction, source] : _moveCancellations)
        source.Cancel();
    for (const auto& [parent, position] : _initPositions)
        if (parent)
            parent->SetPosition(position);
    // Sources that were just cancelled can't serve a new move, and ended directions have none, so
    // the whole map is rebuilt. The subscriptions stay as they are.
    _moveCancellations.clear();
    CreateCancellationTokenSources();
}

void ObjectMoveController::Dispose() {
    OnObjectMoved.Clear();
    _subscriptions.clear();
    for (auto& [direction, source] : _moveCancellations)
        source.Cancel();
    _moveCancellations.clear();
    _initPositions.clear();
}

void ObjectMoveController::HandleStartTrigger(size_t direction) {
    const auto source = _moveCancellations.find(direction);
    if (source == _moveCancellations.end())
        return;
    // The coroutine gets the token and not the source, because StopObjectMoving erases the source
    // while the coroutine may still be running.
    const CancellationToken token = source->second.Token();
    if (_scene.objectsMoveDirections[direction].type == ObjectMoveDirection::MoveType::ToPosition)
        MoveObjectToPositionAwaiter(direction, token).Forget();
    else
        MoveObjectEvaluateCurveAwaiter(direction, token).Forget();
}

void ObjectMoveController::StopObjectMoving(size_t direction, bool needCancel) {
    const auto source = _moveCancellations.find(direction);
    if (source == _moveCancellations.end())
        return;
    // The end trigger passes true, since a coroutine may be waiting for its next frame. The
    // coroutines pass false when they end their own move, and return right after.
    if (needCancel)
        source->second.Cancel();
    // Erased before the animator and the listeners are told, so a second stop of this direction
    // returns at the lookup above and the end is reported once.
    _moveCancellations.erase(source);
    const ObjectMoveDirection& move = _scene.objectsMoveDirections[direction];
    if (move.fireAfterMoveTrigger && move.object)
        move.object->SetTrigger(AFTER_MOVE_TRIGGER);
    OnObjectMoved.Invoke(move.startTrigger);
}

bool ObjectMoveController::CheckObjectAABB(size_t direction, const Collider& collider) {
    // The box is tested where it stands now, before the next step, so an object that is out of
    // view at the start isn't moved at all. When this returns false the move has already been
    // ended, and the caller only has to return.
    if (_cameraPlanes.Intersects(collider.WorldBounds()))
        return true;
    StopObjectMoving(direction, false);
    return false;
}

std::pair<Ref<Node>, Ref<Collider>> ObjectMoveController::MovedObject(const ObjectMoveDirection& direction) const {
    const Ref<Node> parent = direction.object ? direction.object->GetNode().Parent() : nullptr;
    if (!parent)
        return {};
    // Both coroutines test just the collider, since a collider implies a parent. They then leave
    // without StopObjectMoving, so no end is reported and the direction keeps its source.
    const Ref<Collider> collider = parent->Get<BoxCollider>();
    if (!collider)
        Log::Error("Object '{}' must contain BoxCollider2D on it's parent", parent->name);
    return {parent, collider};
}

Task<> ObjectMoveController::MoveObjectEvaluateCurveAwaiter(size_t direction, CancellationToken token) {
    const ObjectMoveDirection& move = _scene.objectsMoveDirections[direction];
    const auto [parent, collider] = MovedObject(move);
    if (!collider)
        co_return;
    // The longer curve decides: with last keys at 1.5 and 2 seconds the move lasts 2.
    const float duration = std::max(move.moveCurveX.LastKeyTime(), move.moveCurveY.LastKeyTime());
    float elapsed = 0;
    while (!token.IsCancelled()) {
        // With a duration of 1 and frames of 0.4 seconds, the curves are read at 0, 0.4 and 0.8.
        // At 1.2 the move ends, and the object stays where 0.8 put it.
        if (elapsed >= duration) {
            StopObjectMoving(direction, false);
            co_return;
        }
        if (_timeProcessor->IsPlaying()) {
            if (!parent || !CheckObjectAABB(direction, *collider))
                co_return;
            // The curves hold world positions, not offsets, so the first running frame puts the
            // object at their values for 0, wherever it stood. Its z is kept.
            parent->SetPosition(
                {move.moveCurveX.Evaluate(elapsed), move.moveCurveY.Evaluate(elapsed), parent->Position().z});
            elapsed += Time::Delta();
        }
        co_await NextFrame(token);
    }
}

Task<> ObjectMoveController::MoveObjectToPositionAwaiter(size_t direction, CancellationToken token) {
    const ObjectMoveDirection& move = _scene.objectsMoveDirections[direction];
    const auto [parent, collider] = MovedObject(move);
    if (!collider)
        co_return;
    if (!move.toTransform) {
        Log::Error("No ToTransform specified for object '{}'", parent->name);
        co_return;
    }
    Vec3 current = parent->Position();
    while (!token.IsCancelled()) {
        if (!parent || !move.toTransform)
            co_return;
        // The target's position is read again each frame, so a target that moves is followed.
        // Unlike the curve move, this one also changes z.
        const Vec3 toTarget = move.toTransform->Position() - current;
        const float distance = glm::length(toTarget);
        if (distance <= ARRIVAL_DISTANCE) {
            StopObjectMoving(direction, false);
            co_return;
        }
        if (_timeProcessor->IsPlaying()) {
            if (!CheckObjectAABB(direction, *collider))
                co_return;
            // The step never passes the target, so the move always arrives.
            const float step = std::min(Time::Delta() * move.toPositionSpeed, distance);
            // The distance is above ARRIVAL_DISTANCE here, so the division can't be by zero. At
            // speed 5 and frames of 0.1 seconds, an object 0.8 away moves 0.5 and then the
            // remaining 0.3.
            parent->SetPosition(parent->Position() + toTarget / distance * step);
            current = parent->Position();
        }
        co_await NextFrame(token);
    }
}

} // namespace tallowby::game
