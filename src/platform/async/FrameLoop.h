#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Clock.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// The steps of one frame, in order.
enum class Phase {
    Poll,  ///< Network, audio and other outside news.
    Input, ///< Presses reach widgets.
    Tasks, ///< Ordinary waits end.
    Update,
    Tweens,
    Animation, ///< Animators, timelines, particles.
    LateUpdate,
    LateTasks,
    Layout,
    Render,
    EndOfFrame,
    Cleanup, ///< Destroyed nodes go.
};

/// Keeps the time and runs the phases of each frame.
class FrameLoop : public Singleton<FrameLoop> {
public:
    /// A longer frame, as after a suspended window, counts as this many seconds.
    static constexpr double MAX_DELTA = 1.0 / 3;

    /// The clock must outlive the loop. `randomSeed` seeds `Random::Shared()`.
    explicit FrameLoop(const Clock& clock, uint64_t randomSeed = 1);
    /// Abandons the tasks that are still waiting.
    ~FrameLoop();

    void RunFrame();

    /// Invoked once a frame, before the waits of that phase are looked at.
    Event<>& On(Phase phase) { return StepOf(phase).event; }

    /// A task that ends in the first `phase` from now on in which `condition` holds. See Wait.h for the usual ones.
    Task<> Wait(Phase phase, std::function<bool()> condition, CancellationToken token);
    /// Drops every wait, once the tasks that began them have been abandoned: their conditions may name what is gone.
    void ForgetWaits();

private:
    friend struct Time;

    struct Waiter {
        std::function<bool()> condition;
        CancellationToken token;
        CompletionSource<> source;
    };
    struct Step {
        Event<> event;
        std::vector<Waiter> waiters;
    };

    Step& StepOf(Phase phase) { return _steps[static_cast<size_t>(phase)]; }
    void AdvanceTime();
    static void ResumeWaiters(std::vector<Waiter>& waiters);

    const Clock& _clock;
    const double _startSeconds;
    double _frameSeconds;
    double _now = 0;
    double _unscaledNow = 0;
    double _unscaledDelta = 0;
    double _delta = 0;
    float _scale = 1;
    int _frameCount = 0;
    std::array<Step, static_cast<size_t>(Phase::Cleanup) + 1> _steps;
};

/// The running frame loop's time, in seconds.
struct Time {
    /// The length of this frame, scaled.
    static float Delta() { return static_cast<float>(FrameLoop::Instance()._delta); }
    static float UnscaledDelta() { return static_cast<float>(FrameLoop::Instance()._unscaledDelta); }
    /// The sum of all scaled frame lengths.
    static double Now() { return FrameLoop::Instance()._now; }
    static double UnscaledNow() { return FrameLoop::Instance()._unscaledNow; }
    /// Real time since start-up; it moves within a frame too.
    static double Real();
    static int64_t UtcMilliseconds() { return FrameLoop::Instance()._clock.UtcMilliseconds(); }
    static int FrameCount() { return FrameLoop::Instance()._frameCount; }

    static float Scale() { return FrameLoop::Instance()._scale; }
    /// From 0 to 100; counts from the next frame.
    static void SetScale(float scale);
};

} // namespace tallowby::platform
