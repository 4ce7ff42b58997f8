#pragma once

#include <cstddef>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"
#include "match3/rules/goal/Goal.h"

namespace tallowby::match3 {

class BaseLevel;
class IJetHitCellMarker;

class IGoalMechListener {
public:
    virtual ~IGoalMechListener() = default;
    /// Also when the goal's last completion lock goes, with the point (0, 0).
    virtual void OnRoundGoalProgressChanged(const Goal&, GridPoint /*relPoint*/) {}
    virtual void OnAllGoalsForcedCompleteForDebug() {}
};

class IGoalReactMech {
public:
    virtual ~IGoalReactMech() = default;
    virtual void ReactOnRoundGoalProgressChanged() = 0;
};

/// Binds the level's goals to the mechs that provide their items, and counts what those report.
class GoalMech : public Mech {
public:
    static constexpr std::size_t MAX_GOAL_COUNT = 4;

    struct RoundGoalGroupInfo {
        IGoalProvideMech* provideMech;
        std::vector<Goal*> goals;
    };

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;

    /// Counts on every goal of that provider and kind, if there is any.
    void TryIncrementGoalCount(const IGoalProvideMech& provider, GridPoint relPoint, int delta, int subId = 0);
    Goal* FindRoundGoal(const IGoalProvideMech& provider, int subId = 0);
    /// Once true, true for the rest of the round.
    bool TestAllRoundGoalsCompleted();
    void AddGoalsLock(int providerMechId);
    void RemoveGoalsLock(int providerMechId);
    int GetGoalsTotalCount() const;
    int GetGoalsCurrentCount() const;

    void MarkJetHitCellsForRoundGoals(IJetHitCellMarker& marker);
    void ForceAllGoalsCompleteForDebug();

    /// In the level's order; they stay in place for the round.
    std::vector<Goal> roundGoals;
    /// By provider, in order of priority.
    std::vector<RoundGoalGroupInfo> roundGoalGroupInfos;
    IGoalMechListener* listener = nullptr;

private:
    friend class Goal;

    void OnGoalProgressChanged(const Goal& goal, GridPoint relPoint);
    void NotifyReactMechs();

    std::vector<IGoalReactMech*> _reactMechs;
    bool _allRoundGoalsCompleted = false;
};

} // namespace tallowby::match3
