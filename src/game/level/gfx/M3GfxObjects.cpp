/*
 * Plays the pooled effects. A command goes through Run, which drops the pending wait and then acts
 * at once or after the delay. Delays, end callbacks and end-of-state checks share the single wait
 * slot of M3GfxObject, which UpdateM3 polls. The object is on the juggler while _isOver is set, so
 * the two change together in WaitUntil and StopWaiting.
 */
#include "game/level/gfx/M3GfxObjects.h"

#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {
namespace {

template <class T>
Ref<T> Require(const Node& node) {
    const Ref<T> component = node.Get<T>();
    if (!component)
        ThrowMissingComponent(node, typeid(T));
    return component;
}

} // namespace

void M3GfxObject::WaitSeconds(float seconds, std::function<void()> then) {
    // The lambda keeps its own countdown: 0.5 seconds at 0.2 a frame goes 0.3, 0.1, -0.1 and ends
    // on the third update.
    WaitUntil([seconds]() mutable { return (seconds -= Time::Delta()) <= 0; }, std::move(then));
}

void M3GfxObject::WaitUntil(std::function<bool()> isOver, std::function<void()> then) {
    // Ends the earlier wait first, so that the object is not added to the juggler twice.
    StopWaiting();
    M3Juggler::Add(this);
    _isOver = std::move(isOver);
    _then = std::move(then);
}

void M3GfxObject::StopWaiting() {
    _then = nullptr;
    if (std::exchange(_isOver, nullptr))
        M3Juggler::Remove(this);
}

void M3GfxObject::UpdateM3() {
    if (!_isOver())
        return;
    // The continuation is moved out because StopWaiting clears _then. It runs last, with the slot
    // free, so it may start a new wait; in the other order StopWaiting would cancel that one.
    const auto then = std::move(_then);
    StopWaiting();
    then();
}

void M3GfxAnimation::PlayLoop(std::string stateName, float speedCoef, bool fromRandomPosition,
                              float crossfadeDuration) {
    const float start = fromRandomPosition ? Random::Shared().Value() : 0;
    PlayLoopFromPos(std::move(stateName), start, speedCoef, crossfadeDuration);
}

void M3GfxAnimation::PlayLoopFromPos(std::string stateName, float normalizedStartTime, float speedCoef,
                                     float crossfadeDuration) {
    Run({PlayMode::Loop, std::move(stateName), speedCoef, normalizedStartTime, crossfadeDuration});
}

void M3GfxAnimation::PlayLoopWithRandomSpeed(std::string stateName, float maxSpeedRatio, bool fromRandomPosition,
                                             float crossfadeDuration) {
    // The bounds are reciprocal: a ratio of 1.25 gives 0.8 to 1.25, and 1 gives normal speed.
    const float speedCoef = Random::Shared().Range(1 / maxSpeedRatio, maxSpeedRatio);
    PlayLoop(std::move(stateName), speedCoef, fromRandomPosition, crossfadeDuration);
}

void M3GfxAnimation::PlayOnce(Callback onDone, float delay) {
    Run({.mode = PlayMode::Once, .onDone = std::move(onDone)}, delay);
}

void M3GfxAnimation::PlayOnce(std::string stateName, Callback onDone, float speedCoef, float crossfadeDuration,
                              float delay) {
    Run({PlayMode::Once, std::move(stateName), speedCoef, 0, crossfadeDuration, std::move(onDone)}, delay);
}

void M3GfxAnimation::PlayOnceAndRelease(float delay) {
    PlayOnce(&M3GfxAnimation::Release, delay);
}

void M3GfxAnimation::PlayOnceAndRelease(std::string stateName, float speedCoef, float crossfadeDuration, float delay) {
    PlayOnce(std::move(stateName), &M3GfxAnimation::Release, speedCoef, crossfadeDuration, delay);
}

void M3GfxAnimation::GotoAndStop(std::string stateName, float normalizedTime) {
    Run({.mode = PlayMode::Stay, .stateName = std::move(stateName), .normalizedStartTime = normalizedTime});
}

void M3GfxAnimation::Run(Command command, float delay) {
    StopWaiting();
    if (delay > 0)
        WaitSeconds(delay, [this, command = std::move(command)] { PerformAnimCommand(command); });
    else
        PerformAnimCommand(command);
}

ByActivationM3GfxAnimation::ByActivationM3GfxAnimation(Ref<Node> display, float duration)
    : M3GfxAnimation(std::move(display)), _duration(duration) {
    Display().SetActive(false);
}

void ByActivationM3GfxAnimation::PerformAnimCommand(const Command& command) {
    Display().SetActive(command.mode != PlayMode::Stay);
    // Without a callback no wait is started, and a played display stays on.
    if (!command.onDone)
        return;
    WaitSeconds(_duration, [this, onDone = command.onDone] {
        // Hidden before the callback, which may play the effect again; hiding it afterwards would
        // cut that off.
        Display().SetActive(false);
        onDone(*this);
    });
}

void ByActivationM3GfxAnimation::ClearForPool() {
    StopWaiting();
    Display().SetActive(false);
}

ByAnimatorM3GfxAnimation::ByAnimatorM3GfxAnimation(Ref<Node> display)
    : M3GfxAnimation(std::move(display)), _animator(Require<Animator>(Display())) {}

void ByAnimatorM3GfxAnimation::PerformAnimCommand(const Command& command) {
    _animator->SetEnabled(command.mode != PlayMode::Stay);
    // A crossfade takes no start position, so normalizedStartTime counts in the plain Play alone.
    if (command.crossfadeDuration != 0)
        _animator->CrossFade(command.stateName, command.crossfadeDuration);
    else
        _animator->Play(command.stateName, command.normalizedStartTime);
    _animator->speed = command.speedCoef;
    // A Stay command has just switched the animator off, so its pose has to be applied here.
    if (command.mode != PlayMode::Loop)
        _animator->Evaluate();
    if (command.mode != PlayMode::Once)
        return;

    // Also waits when there is no callback, because the animator still has to be switched off to
    // hold the last pose.
    WaitUntil([this] { return _animator->NormalizedTime() >= 1; },
              [this, onDone = command.onDone] {
                  // Off before the callback, since a new state started there switches the animator
                  // on again.
                  _animator->SetEnabled(false);
                  if (onDone)
                      onDone(*this);
              });
}

void ByAnimatorM3GfxAnimation::ClearForPool() {
    StopWaiting();
    _animator->SetEnabled(false);
}

M3GfxParticleSystem::M3GfxParticleSystem(Ref<Node> display, float finalizationDuration)
    : M3GfxObject(std::move(display)), _ps(Require<ParticleSystem>(Display())),
      _finalizationDuration(finalizationDuration) {
    Display().SetActive(false);
}

void M3GfxParticleSystem::Play(float delay) {
    Run(delay, [this] {
        Display().SetActive(true);
        _ps->Play();
    });
}

void M3GfxParticleSystem::Stop(Callback onDone, float delay) {
    Run(delay, [this, onDone = std::move(onDone)] {
        Display().SetActive(true);
        _ps->Stop();
        if (!onDone)
            return;
        // The remaining particles get this time before the display is hidden. A delayed Stop can
        // wait again here, because UpdateM3 has already freed the slot.
        WaitSeconds(_finalizationDuration, [this, onDone] {
            Display().SetActive(false);
            onDone(*this);
        });
    });
}

void M3GfxParticleSystem::Reset(float delay) {
    // With no delay this is done before Reset returns, so ClearForPool leaves nothing pending.
    Run(delay, [this] {
        _ps->StopAndClear();
        Display().SetActive(false);
    });
}

void M3GfxParticleSystem::Run(float delay, std::function<void()> command) {
    StopWaiting();
    if (delay > 0)
        WaitSeconds(delay, std::move(command));
    else
        command();
}

} // namespace tallowby::game
