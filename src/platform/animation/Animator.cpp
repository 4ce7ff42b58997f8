/*
 * Runs the state machine: names and triggers choose a state, and each frame moves its time on and
 * poses the nodes through the rig. Switches go through `Enter`, which begins the fade and records
 * the new state; hooks and pose follow in `Advance` or `Evaluate`. `Advance` starts the default
 * state if need be, announces a state entered since the last frame, follows one transition at
 * most, announces again, then moves time, shows the pose and calls `OnUpdate`.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimatorState.h"
#include "platform/animation/Rig.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Animator);

Animator::States Animator::States::Read(const DataReader& data) {
    return {std::make_shared<const std::vector<AnimatorState>>(AnimatorState::ReadAll(data))};
}

Ref<Object> Animator::BehaviourInstance::AsObject() const {
    return behaviour;
}

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::Bind(Fields& fields) {
    fields("states", _states)("speed", speed)("keepStateWhenInactive", keepStateWhenInactive);
    fields("randomStart", _randomStart);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    Switch(name, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view name, float seconds) {
    Switch(name, 0, seconds);
}

void Animator::Evaluate() {
    if (!EnsureStarted())
        return;
    _shown.reset();
    ShowPose();
    AnnounceEntry();
}

// Removing it first keeps each trigger in the list once, with the latest set at the end.
void Animator::SetTrigger(std::string_view trigger) {
    ResetTrigger(trigger);
    _triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase(_triggers, trigger);
}

std::string_view Animator::StateName() const {
    const AnimatorState* state = CurrentState();
    return state ? state->name : std::string_view();
}

// 3 seconds into a clip of 2 gives 1.5. A state of no length counts as already played.
float Animator::NormalizedTime() const {
    const AnimatorState* state = CurrentState();
    return state && state->clip.duration > 0 ? static_cast<float>(_time / state->clip.duration) : 1;
}

Task<> Animator::WhenPlayed(CancellationToken token) {
    const auto played = [self = Ref<Animator>(this)] {
        if (!self)
            throw CancelledError();
        return self->NormalizedTime() >= 1;
    };
    return WaitUntil(played, std::move(token));
}

void Animator::Advance(float seconds) {
    if (!EnsureStarted())
        return;
    AnnounceEntry();
    FollowTransition();
    AnnounceEntry();
    // The hooks just called may have disabled this animator, and `OnDisable` may have cleared
    // `_state`.
    if (!IsRunning())
        return;
    _time += seconds * speed;
    // `abs` lets a fade finish while the clip plays backwards.
    _fadeTime += seconds * std::abs(speed);
    ShowPose();
    Notify(&StateBehaviour::OnUpdate);
}

// If the node is still active, the component alone was disabled, so the state is kept. Otherwise
// the null `_state` makes `EnsureStarted` begin afresh.
void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    if (keepStateWhenInactive || GetNode().IsActiveInHierarchy())
        return;
    _state = nullptr;
    _time = 0;
    _triggers.clear();
}

std::span<const AnimatorState> Animator::AllStates() const {
    return _states.list ? *_states.list : std::span<const AnimatorState>();
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    const auto states = AllStates();
    const auto found = std::ranges::find(states, name, &AnimatorState::name);
    return found == states.end() ? nullptr : &*found;
}

const AnimatorState* Animator::DefaultState() const {
    const AnimatorState* named = FindState("default");
    return named || AllStates().empty() ? named : &AllStates().front();
}

// Needs a current state. Its own `when` goes before the triggers of all states.
const AnimatorState* Animator::DestinationOf(const std::string& trigger) const {
    if (const auto local = _state->when.find(trigger); local != _state->when.end())
        return FindState(local->second);
    const auto states = AllStates();
    const auto found = std::ranges::find(states, trigger, &AnimatorState::trigger);
    return found == states.end() ? nullptr : &*found;
}

const std::vector<Animator::BehaviourInstance>& Animator::AllBehaviours() {
    if (!_behaviours) {
        _behaviours.emplace();
        for (const AnimatorState& state : AllStates())
            for (const AnimatorState::Prototype& prototype : state.behaviours)
                _behaviours->push_back({&state, prototype.Instantiate()});
    }
    return *_behaviours;
}

bool Animator::EnsureStarted() {
    if (const AnimatorState* first = _state ? nullptr : DefaultState())
        Enter(*first, _randomStart ? Random::Shared().Value() : 0, 0);
    return _state != nullptr;
}

void Animator::Switch(std::string_view name, float normalizedTime, float fadeSeconds) {
    if (const AnimatorState* state = FindState(name))
        Enter(*state, normalizedTime, fadeSeconds);
    else
        Log::Warning("The animator of \"{}\" has no state \"{}\"", GetNode().Path(), name);
}

// Calling this for the current state restarts it. `_shown` is cleared because the new state's time
// and weight may equal the old one's, and `ShowPose` would then skip the write.
void Animator::Enter(const AnimatorState& state, float normalizedTime, float fadeSeconds) {
    if (!_rig)
        _rig = std::make_unique<Rig>(GetNode());
    _rig->BeginFade();

    _state = &state;
    _entryAnnounced = false;
    _time = normalizedTime * state.clip.duration;
    _fadeTime = 0;
    _fadeDuration = fadeSeconds;
    _shown.reset();
}

void Animator::FollowTransition() {
    if (!_state)
        return;
    // The earliest trigger that leads anywhere is used up; the others stay set. Erasing
    // invalidates the iterator, so the loop must end there.
    for (auto trigger = _triggers.begin(); trigger != _triggers.end(); ++trigger) {
        if (const AnimatorState* destination = DestinationOf(*trigger)) {
            _triggers.erase(trigger);
            return Enter(*destination, 0, destination->fade);
        }
    }
    // Left one frame after its end, so that whoever waits for that end gets to see it.
    if (!_state->next.empty() && _shown && NormalizedTime() >= 1) {
        // `FindState` does not give null here, because `AnimatorState::ReadAll` rejects an unknown
        // `next`.
        const AnimatorState& next = *FindState(_state->next);
        Enter(next, 0, next.fade);
    }
}

// The flag is set before the hooks run, so a hook that calls `Evaluate` does not announce the
// state again.
void Animator::AnnounceEntry() {
    if (!std::exchange(_entryAnnounced, true))
        Notify(&StateBehaviour::OnEnter);
}

// `_entryAnnounced` covers a hook that restarts the same state: `_state` still matches, but the
// remaining behaviours must wait for `OnEnter`.
void Animator::Notify(void (StateBehaviour::*hook)(Animator&)) {
    // A hook may switch to another state, whose behaviours must first be told of that.
    for (const BehaviourInstance& instance : AllBehaviours())
        if (instance.state == _state && _entryAnnounced)
            Guarded([&] { (*instance.behaviour.*hook)(*this); });
}

void Animator::ShowPose() {
    if (!_state)
        return;
    // 0.5 seconds into a fade of 2 gives a weight of 0.25. Without a fade the weight is 1 and
    // nothing is divided by 0.
    const std::pair pose(_state->clip.TimeWithin(_time), _fadeTime < _fadeDuration ? _fadeTime / _fadeDuration : 1);
    if (std::exchange(_shown, pose) != pose)
        _rig->Pose(_state->clip, pose.first, pose.second);
}

} // namespace tallowby::platform
