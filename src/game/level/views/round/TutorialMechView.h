#pragma once

#include "game/level/views/MechView.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// The bridge between a level's scripted steps and the tutorial. It shows nothing itself.
class TutorialMechView final : public MechView<match3::TutorialMech>,
                               public Singleton<TutorialMechView>,
                               private match3::ITutorialMechListener {
public:
    void TrySkipAllMechSteps();

    /// Not raised for a step that is ready as soon as it starts.
    Event<> readyForInteractionEvent;
    Event<> stepFinishedEvent;

private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformPostLoad() override;
    void PerformClear() override { _mech->listener = nullptr; }

    void OnTutorialReadyForInteraction() override { readyForInteractionEvent.Invoke(); }
    void OnTutorialStartAnyKeyTracking() override;
    void OnTutorialStopAnyKeyTracking() override;
    void OnTutorialStepFinished() override { stepFinishedEvent.Invoke(); }
};

} // namespace tallowby::game
