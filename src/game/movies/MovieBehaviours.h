#pragma once

#include <optional>
#include <string>

#include "game/movies/MovieScene.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/core/Event.h"

namespace tallowby::game {

class TimeProcessor;

/// Tells, by a name of the scene's own choosing, that its state has begun. Field: `trigger`.
class BaseTriggerBehaviour : public StateBehaviour {
public:
    void Bind(Fields& fields) override;
    void OnEnter(Animator&) override { OnTriggerCalled.Invoke(trigger); }

    std::string trigger;
    Event<const std::string&> OnTriggerCalled;
};

/// Starts and stops the movie's sound clips.
class AudioClipTriggerBehaviour final : public BaseTriggerBehaviour {};
/// Starts and stops the changes of the movie's material values.
class MaterialPropertyTriggerBehaviour final : public BaseTriggerBehaviour {};
/// Starts and stops the moves whose animator it belongs to.
class ObjectMoveTriggerBehaviour final : public BaseTriggerBehaviour {};

/// Marks a state as the beginning of the win or fail ending, and says when the movie may end.
///
/// Fields: `condition`, `await`, and for `AfterObjectMoved` `moveTrigger`: the trigger of the
/// `ObjectMoveTriggerBehaviour` whose move is awaited, on the same animator.
class EndLevelTriggerBehaviour final : public StateBehaviour {
public:
    enum class AwaitType { StateEntered, StateEnded, AfterObjectMoved };

    void Bind(Fields& fields) override;
    void OnEnter(Animator&) override;
    void OnUpdate(Animator& animator) override;

    /// Lets a state that ends after one full play report again.
    void Reset() { _eventFired = false; }

    EndCondition condition = EndCondition::Win;
    AwaitType await = AwaitType::StateEntered;
    /// Missing when the scene names no move; it may also be named and empty.
    std::optional<std::string> moveTrigger;

    Event<EndCondition> OnConditionEntered;
    /// The movie may end now.
    Event<> OnStateEnded;

private:
    bool _eventFired = false;
};

/// Sends "NextState" once its state has played `time` seconds of a running movie clock. Field: `time`.
class PlaybackTimeBehaviour final : public StateBehaviour {
public:
    /// The animator parameter that it sets.
    static constexpr std::string_view NEXT_TRIGGER = "NextState";

    void Bind(Fields& fields) override;
    void OnEnter(Animator&) override { Reset(); }
    void OnUpdate(Animator& animator) override;

    /// Until it has a clock it does nothing.
    void Setup(std::shared_ptr<const TimeProcessor> clock) { _timeProcessor = std::move(clock); }
    void Reset() {
        _currentTime = 0;
        _moved = false;
    }
    /// Seconds counted in the present visit of the state.
    float CurrentTime() const { return _currentTime; }

    float time = 0;

private:
    std::shared_ptr<const TimeProcessor> _timeProcessor;
    float _currentTime = 0;
    bool _moved = false;
};

} // namespace tallowby::game
