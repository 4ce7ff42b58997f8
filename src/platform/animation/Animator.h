#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/AnimationPlayer.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::platform {

class DataReader;
class Rig;
class StateBehaviour;
struct AnimatorState;

/// A state machine whose states are clips that animate this node and those below it. See docs/animation.md.
///
/// It starts in the state named "default", or else in its first, and does so again whenever its node has been
/// inactive. Disabling the component freezes it where it stands.
class Animator : public AnimationPlayer {
public:
    Animator();
    ~Animator() override;

    float speed = 1;
    /// Carries on where it was, instead of starting afresh, after its node has been inactive.
    bool keepStateWhenInactive = false;

    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    /// Switches to a state now; the pose follows in the animation phase or at `Evaluate`. An unknown name is logged
    /// as a warning and changes nothing.
    void Play(std::string_view name, float normalizedTime = 0);
    /// The same, blending over from the present pose.
    void CrossFade(std::string_view name, float seconds);
    /// Shows the present state at once, even while disabled or inactive.
    void Evaluate();

    /// A trigger stays set until it has led to another state, which happens in the animation phase.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);

    /// During a cross-fade, these speak of the state being faded to.
    std::string_view StateName() const;
    /// How many times over the state has played; it counts on past 1 whether or not the state loops.
    float NormalizedTime() const;
    /// Waits until the normalised time is at least 1. Ends as cancelled if the animator is destroyed.
    Task<> WhenPlayed(CancellationToken token = {});

    /// This animator's behaviours that are a `T`, in the order of the states.
    template <class T>
    std::vector<Ref<T>> Behaviours() {
        std::vector<Ref<T>> found;
        for (const BehaviourInstance& instance : AllBehaviours())
            if (Ref<T> behaviour = instance.AsObject().template As<T>())
                found.push_back(std::move(behaviour));
        return found;
    }

    void Bind(Fields& fields) override;

private:
    struct States {
        static States Read(const DataReader& data);

        std::shared_ptr<const std::vector<AnimatorState>> list;
    };

    struct BehaviourInstance {
        Ref<Object> AsObject() const;

        const AnimatorState* state;
        std::shared_ptr<StateBehaviour> behaviour;
    };

    void Advance(float seconds) override;
    void OnDisable() override;

    std::span<const AnimatorState> AllStates() const;
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* DefaultState() const;
    const AnimatorState* CurrentState() const { return _state ? _state : DefaultState(); }
    const AnimatorState* DestinationOf(const std::string& trigger) const;
    const std::vector<BehaviourInstance>& AllBehaviours();

    bool EnsureStarted();
    void Switch(std::string_view name, float normalizedTime, float fadeSeconds);
    void Enter(const AnimatorState& state, float normalizedTime, float fadeSeconds);
    void FollowTransition();
    void AnnounceEntry();
    void Notify(void (StateBehaviour::*hook)(Animator&));
    void ShowPose();

    States _states;
    bool _randomStart = false;

    std::unique_ptr<Rig> _rig;
    std::optional<std::vector<BehaviourInstance>> _behaviours;
    std::vector<std::string> _triggers;

    /// Null until it has started.
    const AnimatorState* _state = nullptr;
    bool _entryAnnounced = false;
    double _time = 0;
    float _fadeTime = 0;
    float _fadeDuration = 0;
    /// The clip's time and the fade's weight that are showing; a held pose is not written again.
    std::optional<std::pair<float, float>> _shown;
};

} // namespace tallowby::platform
