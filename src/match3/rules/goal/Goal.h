#pragma once

#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/M3CountRelation.h"

namespace tallowby::match3 {

class GoalMech;
class IJetHitCellMarker;

class Goal;

/// The goal mech counts both alike; some elements insist on `All`.
enum class GoalMode { Count = 0, All = 1 };

/// A mech whose items count towards goals.
class IGoalProvideMech {
public:
    virtual ~IGoalProvideMech() = default;
    /// Jets look at the goals of lower priorities first.
    virtual int GoalPriority() const = 0;
    /// Mark the cells whose hits advance this goal, which is not complete.
    virtual void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal& goal) = 0;
};

/// One of a round's goals.
class Goal {
public:
    Goal(GoalMech& goalMech, IGoalProvideMech& provider, int mechId, int goalSubId, int count, GoalMode goalMode)
        : providerMech(&provider), providerMechId(mechId), subId(goalSubId), mode(goalMode), progress(count),
          _goalMech(&goalMech) {}

    /// Asked of every goal for each cell that a jet or the bot weighs, so kept in line.
    bool IsComplete() const {
        const bool isKnownMode = mode == GoalMode::Count || mode == GoalMode::All;
        return _isForcedCompleteForDebug || (_completionLockCount == 0 && isKnownMode && progress.IsComplete());
    }
    /// `relPoint` is where on the board the counted item was. A full goal counts no further, but one step may
    /// overshoot the total.
    void IncrementCount(int delta, GridPoint relPoint);
    /// A locked goal counts on but cannot be complete.
    void AddCompletionLock() { ++_completionLockCount; }
    void RemoveCompletionLock();
    void ForceCompleteForDebug();

    IGoalProvideMech* providerMech;
    int providerMechId;
    /// Which of the provider's kinds counts; for simple tiles, the colour.
    int subId;
    GoalMode mode;
    M3CountRelation progress;

private:
    GoalMech* _goalMech;
    int _completionLockCount = 0;
    bool _isForcedCompleteForDebug = false;
};

} // namespace tallowby::match3
