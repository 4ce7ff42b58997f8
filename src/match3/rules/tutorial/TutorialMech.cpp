/*
 * Plays the tutorial as a small state machine: a step is taken up, shown once the system is
 * stable, and finished by a matching input action or by SkipAll. Showing it sets the input locks,
 * the hider and any-key tracking as the step needs; finishing clears them and takes up the next
 * step. Meanwhile the tests answer from the playing step's marks and refuse everything until it is
 * shown. _playingStep points into _steps, so that list must not change while a step plays.
 */
#include "match3/rules/tutorial/TutorialMech.h"

#include <utility>

#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/tutorial/TutorialLevelMech.h"

namespace tallowby::match3 {

void TutorialMech::Load(const BaseLevel& level) {
    if (const auto& data = level.GetMech<TutorialLevelMech>(); data.enabled)
        _steps = data.steps;
}

void TutorialMech::Dispose() {
    StopAnyKeyTracking();
    _playingStep = nullptr;
}

bool TutorialMech::TestAllowsNearbyPosAction(GridCell fromPos, GridCell toPos) const {
    return Allows([&](const Step& step) {
        const auto& marks = step.swapMarkPoses;
        // Either direction passes, and fewer than two marks allow no swap at all.
        return marks.size() >= 2 &&
               ((fromPos == marks[0] && toPos == marks[1]) || (fromPos == marks[1] && toPos == marks[0]));
    });
}

bool TutorialMech::TestCellIsGoodForNearbyPosAction(GridCell fromPos) const {
    return Allows([&](const Step& step) { return Lists::Contains(step.swapMarkPoses, fromPos); });
}

bool TutorialMech::TestAllowsTapAction(GridCell atPos) const {
    return Allows([&](const Step& step) { return !step.tapMarkPoses.empty() && step.tapMarkPoses.back() == atPos; });
}

bool TutorialMech::TestAllowsBoostAction(GridCell atPos) const {
    return Allows([&](const Step& step) { return Lists::Contains(step.boostMarkPoses, atPos); });
}

bool TutorialMech::TestAllowsBoostAction() const {
    return Allows([](const Step& step) { return !step.boostMarkPoses.empty(); });
}

void TutorialMech::SkipAll() {
    if (!IsPlaying())
        return;
    // Moved to the end first, so that FinishStepPlaying finds no further step to start.
    _nextStepIndex = _steps.size();
    FinishStepPlaying();
}

void TutorialMech::TryActivateNextStepTrigger() {
    if (IsDone())
        return;
    if (IsPlaying())
        Raise("already playing step!");
    _playingStep = &_steps[_nextStepIndex++];
    // Otherwise the step stays unready until ReactOnSystemStabilization shows it.
    if (api->IsSystemStable())
        ShowStep();
}

void TutorialMech::ReactOnSystemStabilization() {
    // The board may settle again during a step that is already shown; showing it twice would
    // repeat its events.
    if (!IsPlaying() || _isReadyForInteraction)
        return;
    ShowStep();
    Notify(&ITutorialMechListener::OnTutorialReadyForInteraction);
}

void TutorialMech::ShowStep() {
    const Step& step = *_playingStep;
    _isReadyForInteraction = true;
    if (step.useHider) {
        _hiderIsActive = true;
        Notify(&ITutorialMechListener::OnTutorialShowHider);
    }
    // Each kind of move without marks is locked: a step with only tap marks locks swaps and
    // boosts. A hider with no marks locks all three, while a step with neither leaves the locks
    // alone.
    if (step.useHider || step.NeedSpecialAction()) {
        api->inputMech->nearbyPosActionLocked = step.swapMarkPoses.empty();
        api->inputMech->boostActionLocked = step.boostMarkPoses.empty();
        api->inputMech->tapActionLocked = step.tapMarkPoses.empty();
    }
    if (!step.NeedSpecialAction()) {
        _anyKeyTrackingInProgress = true;
        Notify(&ITutorialMechListener::OnTutorialStartAnyKeyTracking);
    }
}

void TutorialMech::OnInputActionExecuted(const BaseInputAction& action) {
    if (IsPlaying() && _isReadyForInteraction && IsFinishingAction(action.id))
        FinishStepPlaying();
}

bool TutorialMech::IsFinishingAction(int actionId) const {
    // Goes by the kind of action alone; the cells are not compared here.
    switch (actionId) {
    case InputActionId::SWIPE_FROM_CELL: return !_playingStep->swapMarkPoses.empty();
    case InputActionId::TAP_CELL: return !_playingStep->tapMarkPoses.empty();
    case InputActionId::BOOST_ACTION: return !_playingStep->boostMarkPoses.empty();
    case InputActionId::ANY_KEY: return _anyKeyTrackingInProgress;
    default: return false;
    }
}

void TutorialMech::FinishStepPlaying() {
    StopAnyKeyTracking();
    InputMech& input = *api->inputMech;
    input.nearbyPosActionLocked = input.boostActionLocked = input.tapActionLocked = false;
    if (std::exchange(_hiderIsActive, false))
        Notify(&ITutorialMechListener::OnTutorialHideHider);
    // Both are reset before the next step is tried: a step still set would raise there, and
    // ShowStep may set the ready flag again at once.
    _playingStep = nullptr;
    _isReadyForInteraction = false;

    // On a stable board this already shows the next step, so its hider and any-key events reach
    // the listener before OnTutorialStepFinished.
    TryActivateNextStepTrigger();
    Notify(&ITutorialMechListener::OnTutorialStepFinished);
    if (!IsPlaying()) {
        // Gives the start boosters and the shuffle, which wait for the tutorial, their turn.
        api->AddSystemInstability();
        api->RemoveSystemInstability();
    }
}

void TutorialMech::StopAnyKeyTracking() {
    // The flag is cleared before the listener hears of it, and a call with no tracking under way
    // sends nothing.
    if (std::exchange(_anyKeyTrackingInProgress, false))
        Notify(&ITutorialMechListener::OnTutorialStopAnyKeyTracking);
}

void TutorialMech::Notify(void (ITutorialMechListener::*event)()) {
    if (listener)
        (listener->*event)();
}

} // namespace tallowby::match3
