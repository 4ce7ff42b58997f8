/// The pooled effects of the board, each a copy of one template. A new command, and the return to the pool, drop the
/// delay or the end callback that an earlier command left pending.
#pragma once

#include <functional>
#include <string>

#include "game/level/clock/M3Juggler.h"
#include "game/level/pools/M3GoPool.h"

namespace tallowby::platform {
class Animator;
class ParticleSystem;
} // namespace tallowby::platform

namespace tallowby::game {

/// The base of the effects: it can wait for one thing at a time, on the juggler.
class M3GfxObject : public M3PoolableGo, private IM3Updatable {
protected:
    using M3PoolableGo::M3PoolableGo;

    void WaitSeconds(float seconds, std::function<void()> then);
    void WaitUntil(std::function<bool()> isOver, std::function<void()> then);
    void StopWaiting();
    void ClearForPool() override { StopWaiting(); }

private:
    void UpdateM3() override;

    std::function<bool()> _isOver;
    std::function<void()> _then;
};

/// A piece without behaviour.
class M3GfxImage final : public M3GfxObject {
public:
    explicit M3GfxImage(Ref<Node> display) : M3GfxObject(std::move(display)) {}
};

/// An effect that is told to play. Times are seconds; a command without a state name plays the state "default".
class M3GfxAnimation : public M3GfxObject {
public:
    enum class PlayMode { Loop, Once, Stay };
    using Callback = std::function<void(M3GfxAnimation&)>;

    void PlayLoop() { Run({.mode = PlayMode::Loop}); }
    void PlayLoop(std::string stateName, float speedCoef = 1, bool fromRandomPosition = true,
                  float crossfadeDuration = 0);
    void PlayLoopFromPos(std::string stateName, float normalizedStartTime, float speedCoef = 1,
                         float crossfadeDuration = 0);
    /// At a speed between `1 / maxSpeedRatio` and `maxSpeedRatio`.
    void PlayLoopWithRandomSpeed(std::string stateName, float maxSpeedRatio, bool fromRandomPosition = true,
                                 float crossfadeDuration = 0);
    void PlayOnce(Callback onDone = {}, float delay = 0);
    void PlayOnce(std::string stateName, Callback onDone = {}, float speedCoef = 1, float crossfadeDuration = 0,
                  float delay = 0);
    void PlayOnceAndRelease(float delay = 0);
    void PlayOnceAndRelease(std::string stateName, float speedCoef = 1, float crossfadeDuration = 0, float delay = 0);
    void GotoAndStop(std::string stateName = DEFAULT_STATE, float normalizedTime = 0);

protected:
    static constexpr const char* DEFAULT_STATE = "default";

    struct Command {
        PlayMode mode;
        std::string stateName = DEFAULT_STATE;
        float speedCoef = 1;
        float normalizedStartTime = 0;
        float crossfadeDuration = 0;
        Callback onDone;
    };

    using M3GfxObject::M3GfxObject;

private:
    virtual void PerformAnimCommand(const Command& command) = 0;

    void Run(Command command, float delay = 0);
};

/// For a template that plays by itself whenever it is switched on; states and speeds mean nothing to it. It is hidden
/// until it is played, by `GotoAndStop`, and after `duration` if the command has a callback or releases it.
class ByActivationM3GfxAnimation final : public M3GfxAnimation {
public:
    ByActivationM3GfxAnimation(Ref<Node> display, float duration);

private:
    void PerformAnimCommand(const Command& command) override;
    void ClearForPool() override;

    float _duration;
};

/// For a template with an `Animator` on its root. A state played once holds its last pose.
class ByAnimatorM3GfxAnimation final : public M3GfxAnimation {
public:
    explicit ByAnimatorM3GfxAnimation(Ref<Node> display);

private:
    void PerformAnimCommand(const Command& command) override;
    void ClearForPool() override;

    Ref<Animator> _animator;
};

/// The same commands for an animator inside a larger view, which keeps it as a member.
using M3GfxSubAnimator = ByAnimatorM3GfxAnimation;

/// For a template with a `ParticleSystem` on its root, which emits until it is stopped.
class M3GfxParticleSystem final : public M3GfxObject {
public:
    using Callback = std::function<void(M3GfxParticleSystem&)>;

    /// `finalizationDuration` is how long the particles need to run out.
    M3GfxParticleSystem(Ref<Node> display, float finalizationDuration);

    void Play(float delay = 0);
    /// With a callback, it is hidden once the particles have run out.
    void Stop(Callback onDone = {}, float delay = 0);
    void StopAndRelease(float delay = 0) { Stop(&M3GfxParticleSystem::Release, delay); }
    /// Removes the particles and hides it.
    void Reset(float delay = 0);

private:
    void Run(float delay, std::function<void()> command);
    void ClearForPool() override { Reset(); }

    Ref<ParticleSystem> _ps;
    float _finalizationDuration;
};

} // namespace tallowby::game
