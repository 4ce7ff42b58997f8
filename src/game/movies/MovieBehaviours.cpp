/*
 * Binds the fields of the state behaviours and turns a state's entry or progress into events for
 * listeners or a trigger on its own animator. An ending state announces its condition before its
 * end. Timed states count only frames in which the movie clock runs.
 */
#include "game/movies/MovieBehaviours.h"

#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_STATE_BEHAVIOUR(AudioClipTriggerBehaviour);
REGISTER_STATE_BEHAVIOUR(MaterialPropertyTriggerBehaviour);
REGISTER_STATE_BEHAVIOUR(ObjectMoveTriggerBehaviour);
REGISTER_STATE_BEHAVIOUR(EndLevelTriggerBehaviour);
REGISTER_STATE_BEHAVIOUR(PlaybackTimeBehaviour);

FIELD_ENUM(EndLevelTriggerBehaviour::AwaitType, "stateEntered", "stateEnded", "afterObjectMoved");

void BaseTriggerBehaviour::Bind(Fields& fields) {
    fields("trigger", trigger);
}

void EndLevelTriggerBehaviour::Bind(Fields& fields) {
    fields("condition", condition)("await", await)("moveTrigger", moveTrigger);
}

void EndLevelTriggerBehaviour::OnEnter(Animator&) {
    _eventFired = false;
    OnConditionEntered.Invoke(condition);
    if (await == AwaitType::StateEntered) {
        OnStateEnded.Invoke();
        _eventFired = true;
    }
}

void EndLevelTriggerBehaviour::OnUpdate(Animator& animator) {
    if (await != AwaitType::StateEnded || _eventFired || animator.NormalizedTime() < 1)
        return;
    // Set before the event, so that a listener calling `Reset` from it is not overruled
    // afterwards.
    _eventFired = true;
    OnStateEnded.Invoke();
}

void PlaybackTimeBehaviour::Bind(Fields& fields) {
    fields("time", time);
}

void PlaybackTimeBehaviour::OnUpdate(Animator& animator) {
    if (!_timeProcessor || !_timeProcessor->IsPlaying())
        return;
    _currentTime += Time::Delta();
    // With `time` 2 and frames of 0.75 seconds, the sums 0.75, 1.5 and 2.25 send the trigger on
    // the third frame; `_moved` then holds it back until `Reset`.
    if (!_moved && time <= _currentTime) {
        _moved = true;
        animator.SetTrigger(NEXT_TRIGGER);
    }
}

} // namespace tallowby::game
