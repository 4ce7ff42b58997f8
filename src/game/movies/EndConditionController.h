#pragma once

#include <string>
#include <vector>

#include "game/movies/MovieScene.h"
#include "platform/core/Event.h"

namespace tallowby::game {

class ObjectMoveController;

/// Turns the end states of a movie's animators into two events: the ending has begun, and the movie is done.
///
/// A state waits to be entered, to be played through once, or for a move of its animator to end. Two endings
/// without a `Reset` between them are an error of the scene.
class EndConditionController {
public:
    EndConditionController(ObjectMoveController& moveController, const MovieScene& scene)
        : _moveController(moveController), _scene(scene) {}
    EndConditionController(const EndConditionController&) = delete;
    EndConditionController& operator=(const EndConditionController&) = delete;

    /// Listens to every `EndLevelTriggerBehaviour` of the scene's animators. A move that is awaited but not named
    /// is logged and skipped.
    void Setup();
    /// Forgets the ending, and listens for the awaited moves again.
    void Reset();
    void Dispose();

    Event<EndCondition> OnConditionEntered;
    Event<> OnDone;

private:
    void HandleConditionEntered(EndCondition condition);
    void HandleObjectMoved(const std::string& startTrigger);
    void ListenToMoves();

    ObjectMoveController& _moveController;
    const MovieScene& _scene;
    bool _isEndConditionEntered = false;
    std::vector<std::string> _startMoveTriggers;
    std::vector<Subscription> _subscriptions;
    Subscription _moveSubscription;
};

} // namespace tallowby::game
