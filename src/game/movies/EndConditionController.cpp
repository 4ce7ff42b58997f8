/*
 * Listens to the end states of the scene's animators and passes on two moments: an ending being
 * entered, and the wait attached to it being over. The second comes either from the state itself
 * or from the move controller, when a move ends whose start trigger `Setup` collected. `Reset`
 * prepares for another run with the same subscriptions, whereas `Dispose` also clears both public
 * events.
 */
#include "game/movies/EndConditionController.h"

#include <algorithm>
#include <stdexcept>

#include "game/movies/MovieBehaviours.h"
#include "game/movies/ObjectMoveController.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "services/logging/Debug.h"

namespace tallowby::game {

void EndConditionController::Setup() {
    using AwaitType = EndLevelTriggerBehaviour::AwaitType;
    for (const Ref<Animator>& animator : _scene.animators) {
        if (!animator)
            continue;
        const std::string& name = animator->GetNode().name;
        for (const Ref<EndLevelTriggerBehaviour>& behaviour : animator->Behaviours<EndLevelTriggerBehaviour>()) {
            // Subscribed before the checks below, so a behaviour that is logged there still
            // announces its ending, though it does not lead to `OnDone`.
            _subscriptions.push_back(behaviour->OnConditionEntered.Subscribe(
                [this](EndCondition condition) { HandleConditionEntered(condition); }));
            if (behaviour->await != AwaitType::AfterObjectMoved)
                _subscriptions.push_back(behaviour->OnStateEnded.Subscribe([this] { OnDone.Invoke(); }));
            else if (!behaviour->moveTrigger)
                Debug::LogError(
                    "Await type 'AfterObjectMoved' must be used along with ObjectMoveTriggerBehaviour in object '{}'",
                    name);
            else if (behaviour->moveTrigger->empty())
                Debug::LogError("Start trigger in 'ObjectMoveTriggerBehaviour' of object '{}' is empty. End condition "
                                "will not work properly.",
                                name);
            else
                _startMoveTriggers.push_back(*behaviour->moveTrigger);
        }
    }
    ListenToMoves();
}

void EndConditionController::Reset() {
    _isEndConditionEntered = false;
    // Empty once an awaited move has ended; if none has, the old subscription still serves.
    if (!_moveSubscription)
        ListenToMoves();
}

void EndConditionController::Dispose() {
    _startMoveTriggers.clear();
    _moveSubscription.Reset();
    _subscriptions.clear();
    OnConditionEntered.Clear();
    OnDone.Clear();
}

void EndConditionController::ListenToMoves() {
    _moveSubscription = _moveController.OnObjectMoved.Subscribe(
        [this](const std::string& startTrigger) { HandleObjectMoved(startTrigger); });
}

void EndConditionController::HandleConditionEntered(EndCondition condition) {
    // Thrown before the event is invoked, so listeners hear of one ending at most between resets.
    if (_isEndConditionEntered)
        throw std::logic_error("End condition controller is already triggered. Call Reset at first.");
    _isEndConditionEntered = true;
    OnConditionEntered.Invoke(condition);
}

void EndConditionController::HandleObjectMoved(const std::string& startTrigger) {
    // The event reports other moves as well, so those that no ending awaits are passed over.
    if (std::ranges::find(_startMoveTriggers, startTrigger) == _startMoveTriggers.end())
        return;
    // Dropped before `OnDone`, so that later moves don't report again and a listener that calls
    // `Reset` from `OnDone` gets a new subscription.
    _moveSubscription.Reset();
    OnDone.Invoke();
}

} // namespace tallowby::game
