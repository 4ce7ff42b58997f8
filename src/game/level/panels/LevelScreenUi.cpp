/*
 * Leads the panels common to the level screens through their life as a group: `InitPanels`,
 * `BeginWork`, `EndWork`, `Dispose`. A derived screen calls `InitPanels` from its own `Init` and
 * adds its own panel, then disposes of that panel before it calls `Dispose` here.
 */
#include "game/level/panels/LevelScreenUi.h"

#include "game/level/overlays/VictoryLevelOverlay.h"
#include "game/level/panels/ChooseBoostPanel.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "game/level/panels/LevelRewardPanel.h"
#include "game/level/panels/LevelSettingsPanel.h"
#include "game/level/panels/StatusPanels.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

void LevelScreenUi::InitPanels(const LibPtr<IM3LevelLibItem>& level, bool debugMode) {
    Publish();
    boardArea->SetActive(true);
    _victoryOverlay->Hide();
    _statusPanel->Init();
    _piratePanel->Init();
    _rewardPanel->Init();
    _turnsPanel->Init();
    _settingsPanel->Init();
    _boostsPanel->Init(level, debugMode);
    _chooseBoostPanel->Init();
}

void LevelScreenUi::BeginWork() {
    _statusPanel->BeginWork();
    _settingsPanel->BeginWork();
    _boostsPanel->BeginWork();
}

// Ends the work of the settings and boosts panels only; the status panel gets no call until
// `Dispose`.
void LevelScreenUi::EndWork() {
    _settingsPanel->EndWork();
    _boostsPanel->EndWork();
}

void LevelScreenUi::Dispose() {
    Withdraw();
    // The overlay holds a lock that must not outlive the interface, so it is hidden even if the
    // level is left during the victory.
    _victoryOverlay->Hide();
    _statusPanel->Dispose();
    _piratePanel->Dispose();
    _rewardPanel->Dispose();
    _turnsPanel->Dispose();
    _settingsPanel->Dispose();
    _boostsPanel->Dispose();
    _chooseBoostPanel->Dispose();
    // Comes last, as the panels are still used above.
    GetNode().Destroy();
}

void LevelScreenUi::ScaleBars(float scale) const {
    _statusPanel->GetNode().SetLocalScale(scale);
    _boostsPanel->GetNode().SetLocalScale(scale);
    _settingsPanel->GetNode().SetLocalScale(scale);
}

void LevelScreenUi::ShowVictoryOverlay() {
    _victoryOverlay->Show();
}

void LevelScreenUi::HideVictoryOverlay() {
    _victoryOverlay->Hide();
}

// A derived screen's `Bind` has to call this one, or the shared panels stay unbound.
void LevelScreenUi::Bind(Fields& fields) {
    fields("statusPanel", _statusPanel)("piratePanel", _piratePanel)("rewardPanel", _rewardPanel);
    fields("turnsPanel", _turnsPanel)("settingsPanel", _settingsPanel)("boostsPanel", _boostsPanel);
    fields("boardArea", boardArea)("victoryOverlay", _victoryOverlay)("chooseBoostPanel", _chooseBoostPanel);
}

} // namespace tallowby::game
