/*
 * Ties an element to its goal: finds it after loading, refuses a level whose goal does not fit,
 * and passes counted items on to the goal mech.
 */
#include "match3/elements/common/ElementMech.h"

#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::match3 {

int ElementMech::TryPostLoad(const BaseLevel&) {
    goal = api->goalMech->FindRoundGoal(*this);
    // A sea battle gets past this with `goal` still null, which is why the next check tests it
    // again.
    if (!goal && !api->seaBattleMech)
        return FailLoad(LevelLoadingResultCode::MECH_GOAL_REQUIRED, id);
    if (goal && NeedsGoalOfAll() && goal->mode != GoalMode::All)
        return FailLoad(LevelLoadingResultCode::INVALID_GOAL, id);
    return LevelLoadingResultCode::OK;
}

int ElementMech::FailLoad(int code, int mechId) {
    LevelLoadingResultCode::param = mechId;
    return code;
}

void ElementMech::CountGoal(GridPoint point) {
    api->goalMech->TryIncrementGoalCount(*this, point, 1);
}

} // namespace tallowby::match3
