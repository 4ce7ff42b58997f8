#pragma once

#include <cstddef>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/tutorial/TutorialLevelMech.h"

namespace tallowby::match3 {

class BaseInputAction;
class BaseLevel;

class ITutorialMechListener {
public:
    virtual ~ITutorialMechListener() = default;
    /// Not for a step that is ready as soon as it starts.
    virtual void OnTutorialReadyForInteraction() {}
    virtual void OnTutorialShowHider() {}
    virtual void OnTutorialHideHider() {}
    virtual void OnTutorialStartAnyKeyTracking() {}
    virtual void OnTutorialStopAnyKeyTracking() {}
    /// The next step, if any, has already started.
    virtual void OnTutorialStepFinished() {}
};

/// Plays a level's scripted steps in order. A step waits for the board to settle, then accepts only its marked move.
class TutorialMech : public Mech, public ISystemStabilizationReactMech, public IInputListenMech {
public:
    using Step = TutorialLevelMech::Step;

    void Load(const BaseLevel& level) override;
    int StartOrder() const override { return 1000; }
    void Start() override { TryActivateNextStepTrigger(); }
    void Dispose() override;

    bool IsPlaying() const { return _playingStep != nullptr; }
    /// Null while no step plays.
    const Step* PlayingStep() const { return _playingStep; }
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }
    /// No step is left to start; the last one may still be playing.
    bool IsDone() const { return _nextStepIndex >= _steps.size(); }
    bool AnyKeyTrackingInProgress() const { return _anyKeyTrackingInProgress; }
    bool HiderIsActive() const { return _hiderIsActive; }

    // All true while no step plays.
    bool TestAllowsNearbyPosAction(GridCell fromPos, GridCell toPos) const;
    bool TestCellIsGoodForNearbyPosAction(GridCell fromPos) const;
    bool TestAllowsTapAction(GridCell atPos) const;
    bool TestAllowsBoostAction(GridCell atPos) const;
    bool TestAllowsBoostAction() const;

    void SkipAll();

    int SystemStabilizationReactOrder() const override { return -20000; }
    void ReactOnSystemStabilization() override;
    void OnInputActionExecuted(const BaseInputAction& action) override;

    ITutorialMechListener* listener = nullptr;

private:
    template <class Test>
    bool Allows(Test test) const {
        return !IsPlaying() || (_isReadyForInteraction && test(*_playingStep));
    }

    void TryActivateNextStepTrigger();
    void ShowStep();
    bool IsFinishingAction(int actionId) const;
    void FinishStepPlaying();
    void StopAnyKeyTracking();
    void Notify(void (ITutorialMechListener::*event)());

    std::vector<Step> _steps;
    std::size_t _nextStepIndex = 0;
    const Step* _playingStep = nullptr;
    bool _isReadyForInteraction = false;
    bool _anyKeyTrackingInProgress = false;
    bool _hiderIsActive = false;
};

} // namespace tallowby::match3
