/*
 * Counts a goal's progress up to its total and reports each counted step, and the loss of the last
 * completion lock, to the goal mech.
 */
#include "match3/rules/goal/Goal.h"

#include <utility>

#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::match3 {

void Goal::IncrementCount(int delta, GridPoint relPoint) {
    // The second test stops a locked goal that is already full, for which `IsComplete` is false.
    if (IsComplete() || progress.IsComplete())
        return;
    progress.Increment(delta);
    _goalMech->OnGoalProgressChanged(*this, relPoint);
}

void Goal::RemoveCompletionLock() {
    if (--_completionLockCount < 0)
        throw M3Exception("Goal", "invalid lock count");
    if (_completionLockCount == 0)
        _goalMech->OnGoalProgressChanged(*this, GridPoint::ZERO);
}

void Goal::ForceCompleteForDebug() {
    if (!std::exchange(_isForcedCompleteForDebug, true))
        progress.SetComplete();
}

} // namespace tallowby::match3
