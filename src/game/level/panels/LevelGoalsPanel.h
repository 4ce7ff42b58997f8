#pragma once

#include <vector>

#include "game/level/panels/LevelGoalsPanelGoalItem.h"
#include "game/level/panels/LevelPanel.h"

namespace tallowby::game {

/// Shows the round's goals, one to a slot. Goals are told apart by address; those beyond the slots are not shown.
class LevelGoalsPanel final : public LevelPanel<LevelGoalsPanel> {
public:
    void Init();
    void Dispose();

    void LoadGoals(std::vector<const match3::Goal*> goals);
    /// `fromFlight` says that a collected item has just landed on the goal's icon.
    void TryChangeGoalCount(const match3::Goal& goal, int count, bool fromFlight);
    /// In the interface's world space. For a goal that is not shown, the panel's own position.
    Vec3 GetGoalIconCenterGlobalPoint(const match3::Goal& goal) const;
    /// The slots that show a goal.
    std::vector<Ref<LevelGoalsPanelGoalItem>> EnumerateActiveItems() const;
    /// Until the next `LoadGoals`.
    void HideContent() { _goalsContent->SetActive(false); }

    void Bind(Fields& fields) override;

private:
    Ref<LevelGoalsPanelGoalItem> ItemOf(const match3::Goal& goal) const;

    Ref<Node> _goalItemsContainer;
    Ref<Node> _goalsContent;
    std::vector<Ref<LevelGoalsPanelGoalItem>> _goalItems;
    /// The goal of each slot in use.
    std::vector<const match3::Goal*> _goals;
};

} // namespace tallowby::game
