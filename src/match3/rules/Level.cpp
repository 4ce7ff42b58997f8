/*
 * Resets a level together with its id, and copies the goals held by its goal mech into plain data,
 * in the same order.
 */
#include "match3/rules/Level.h"

#include "match3/core/level/BaseLevel.h"
#include "match3/rules/goal/GoalLevelMech.h"

namespace tallowby::match3 {

void Level::Clear() {
    levelId = 0;
    BaseLevel::Clear();
}

std::vector<LevelGoalData> Level::Goals() const {
    std::vector<LevelGoalData> goals;
    for (const auto& goal : GetMech<GoalLevelMech>().goals)
        goals.push_back({goal.srcMechId, goal.count, goal.subId});
    return goals;
}

} // namespace tallowby::match3
