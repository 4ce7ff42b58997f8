/*
 * Passes the tutorial mech's key tracking on to the input view, and a skip request back to the
 * mechs as an input action.
 */
#include "game/level/views/round/TutorialMechView.h"

#include "game/level/views/input/InputMechView.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(TutorialMechView, match3::MechId::TUTORIAL);

void TutorialMechView::TrySkipAllMechSteps() {
    if (_mech)
        _mech->api->inputMech->TryTriggerAction(match3::SkipTutorialAction());
}

// Tracking may already be on by now, so the state is asked for here besides being listened for.
void TutorialMechView::PerformPostLoad() {
    if (_mech->AnyKeyTrackingInProgress())
        OnTutorialStartAnyKeyTracking();
}

void TutorialMechView::OnTutorialStartAnyKeyTracking() {
    InputMechView::Instance().StartAnyKeyTracking();
}

void TutorialMechView::OnTutorialStopAnyKeyTracking() {
    InputMechView::Instance().StopAnyKeyTracking();
}

} // namespace tallowby::game
