#pragma once

#include "game/data/library/LibraryFwd.h"
#include "game/level/panels/LevelPanel.h"

namespace tallowby::game {

class ChooseBoostPanel;
class LevelBoostsPanel;
class LevelPiratePanel;
class LevelRewardPanel;
class LevelSettingsPanel;
class LevelStatusPanel;
class LevelTurnsPanel;
class VictoryLevelOverlay;
struct IM3LevelLibItem;

/// What the interfaces of the usual and the opponent level share: all but the panel at the top left. The template
/// "LevelScreenUi" is the same for content. `CurrentInstance()` answers on either screen.
class LevelScreenUi : public LevelPanel<LevelScreenUi> {
public:
    /// Slides the bars in.
    void BeginWork();
    void EndWork();
    /// Destroys the interface too. Safe after an `Init` that failed half-way.
    virtual void Dispose();

    void ShowVictoryOverlay();
    void HideVictoryOverlay();

    void Bind(Fields& fields) override;

    /// Marks where the board goes.
    Ref<Node> boardArea;

protected:
    void InitPanels(const LibPtr<IM3LevelLibItem>& level, bool debugMode);
    /// Of the status, boosts and settings panels.
    void ScaleBars(float scale) const;

private:
    Ref<LevelStatusPanel> _statusPanel;
    Ref<LevelPiratePanel> _piratePanel;
    Ref<LevelRewardPanel> _rewardPanel;
    Ref<LevelTurnsPanel> _turnsPanel;
    Ref<LevelSettingsPanel> _settingsPanel;
    Ref<LevelBoostsPanel> _boostsPanel;
    Ref<VictoryLevelOverlay> _victoryOverlay;
    Ref<ChooseBoostPanel> _chooseBoostPanel;
};

} // namespace tallowby::game
