/*
 * Sets up the timer, goal and overlays of a time level and passes the round's calls on to them. It
 * does not build on `LevelScreenUi`, so it places the board area and destroys its own node itself.
 * The callbacks given for the end of the round are handed to the overlays and not kept here.
 */
#include "game/level/panels/Match3TimeScreenUi.h"

#include "game/app/buttons/GameButton.h"
#include "game/level/overlays/LevelTimeAlertOverlay.h"
#include "game/level/overlays/LevelTimeFailOverlay.h"
#include "game/level/overlays/LevelTimePreVictoryOverlay.h"
#include "game/level/overlays/VictoryLevelOverlay.h"
#include "game/level/panels/LevelTimeGoalsPanel.h"
#include "game/level/panels/LevelTimeTimerPanel.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(Match3TimeScreenUi);

void Match3TimeScreenUi::Init(const LibPtr<LevelTimeLibItem>& level) {
    // Kept for `ShowPreVictoryOverlay`, which needs the level long after `Init`.
    _level = level;
    boardArea->SetActive(true);
    _timerPanel->Init();
    // Also starts loading the goal's icon, which may arrive after `Init` has returned.
    _goalsPanel->Init(level);
    _alertOverlay->Init();
    _victoryOverlay->Hide();
    _failOverlay->GetNode().SetActive(false);
    _preVictoryOverlay->GetNode().SetActive(false);
}

void Match3TimeScreenUi::Dispose() {
    _timerPanel->Dispose();
    _goalsPanel->Dispose();
    _preVictoryOverlay->Dispose();
    _failOverlay->Dispose();
    _alertOverlay->Dispose();
    // Its lock must not outlive the interface.
    _victoryOverlay->Hide();
    // Comes last, as the panels and overlays above are still used until then.
    GetNode().Destroy();
}

void Match3TimeScreenUi::ShowPreVictoryOverlay(std::function<void()> onDone) {
    // Hands over the goal panel's own icon node, not a copy, so what the overlay does to it shows
    // in the panel.
    _preVictoryOverlay->Show(_level, _goalsPanel->GoalIcon(), std::move(onDone));
}

void Match3TimeScreenUi::ShowFailOverlay(std::function<void()> onDone) {
    _failOverlay->Show(std::move(onDone));
}

void Match3TimeScreenUi::ShowVictoryOverlay() {
    _victoryOverlay->Show();
}

void Match3TimeScreenUi::HideVictoryOverlay() {
    _victoryOverlay->Hide();
}

void Match3TimeScreenUi::HideAlertOverlay() {
    _alertOverlay->Hide();
}

// After this the panel ignores new times until it is cleared, which its `Init` does.
void Match3TimeScreenUi::StopTimer(bool setToZero) {
    _timerPanel->StopTimer(setToZero);
}

void Match3TimeScreenUi::Bind(Fields& fields) {
    fields("timerPanel", _timerPanel)("goalsPanel", _goalsPanel)("exitButton", exitButton)("movieArea", movieArea);
    fields("boardArea", boardArea)("boardContainer", boardContainer)("victoryOverlay", _victoryOverlay);
    fields("preVictoryOverlay", _preVictoryOverlay)("failOverlay", _failOverlay)("alertOverlay", _alertOverlay);
}

} // namespace tallowby::game
