/*
 * Keeps two parallel lists: the goals of the round and the item slots found under the container,
 * where slot i shows goal i. `Init` collects the slots, so it must run before `LoadGoals`. Count
 * changes and icon lookups then find their slot through the goal's address. The goals are borrowed
 * pointers and have to stay valid while they are loaded here.
 */
#include "game/level/panels/LevelGoalsPanel.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelGoalsPanel);

void LevelGoalsPanel::Init() {
    Publish();
    _goals.clear();
    _goalItems = _goalItemsContainer->GetAllInChildren<LevelGoalsPanelGoalItem>();
}

void LevelGoalsPanel::Dispose() {
    Withdraw();
    for (const auto& item : _goalItems)
        item->Clear();
    _goals.clear();
}

void LevelGoalsPanel::LoadGoals(std::vector<const match3::Goal*> goals) {
    _goalsContent->SetActive(true);
    _goals = std::move(goals);
    // Keeps `_goals` no longer than `_goalItems`, which `ItemOf` and `EnumerateActiveItems` rely
    // on when they index the slots. With 5 goals and 4 slots, the fifth is dropped.
    _goals.resize(std::min(_goals.size(), _goalItems.size()));
    for (size_t i = 0; i < _goalItems.size(); ++i) {
        LevelGoalsPanelGoalItem& item = *_goalItems[i];
        item.Clear();
        item.GetNode().SetActive(i < _goals.size());
        if (i < _goals.size())
            item.Load(*_goals[i]);
    }
}

void LevelGoalsPanel::TryChangeGoalCount(const match3::Goal& goal, int count, bool fromFlight) {
    if (const auto item = ItemOf(goal))
        item->TryChangeCount(count, fromFlight);
}

Vec3 LevelGoalsPanel::GetGoalIconCenterGlobalPoint(const match3::Goal& goal) const {
    const auto item = ItemOf(goal);
    return item ? item->GetIconCenterGlobalPoint() : GetNode().Position();
}

std::vector<Ref<LevelGoalsPanelGoalItem>> LevelGoalsPanel::EnumerateActiveItems() const {
    return {_goalItems.begin(), _goalItems.begin() + std::ssize(_goals)};
}

void LevelGoalsPanel::Bind(Fields& fields) {
    fields("goalItemsContainer", _goalItemsContainer)("goalsContent", _goalsContent);
}

Ref<LevelGoalsPanelGoalItem> LevelGoalsPanel::ItemOf(const match3::Goal& goal) const {
    // Compares pointers, so an equal copy of a loaded goal is not found.
    const auto found = std::ranges::find(_goals, &goal);
    return found == _goals.end() ? nullptr : _goalItems[found - _goals.begin()];
}

} // namespace tallowby::game
