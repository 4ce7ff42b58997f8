/*
 * Turns the level's goals into live counters and passes their changes on. `Load` makes the goals
 * and groups them by provider; `TryPostLoad` then turns down a level that has no goals or one
 * already complete. Providers report items through `TryIncrementGoalCount`, the goal decides
 * whether the step counts, and it calls back `OnGoalProgressChanged`, which tells the listener
 * first and the reacting mechs after it.
 */
#include "match3/rules/goal/GoalMech.h"

#include <algorithm>

#include "match3/core/BaseMech.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/goal/Goal.h"
#include "match3/rules/goal/GoalLevelMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

void GoalMech::Load(const BaseLevel& level) {
    _reactMechs = api->GetMechsOfType<IGoalReactMech>();
    for (const LevelGoal& goal : level.GetMech<GoalLevelMech>().goals) {
        if (roundGoals.size() == MAX_GOAL_COUNT)
            Raise("Too many goals!");
        auto* provider = api->FindMech<IGoalProvideMech>(goal.srcMechId);
        if (!provider)
            Raise("Goal provider mech is not found!");
        roundGoals.emplace_back(*this, *provider, goal.srcMechId, goal.subId, goal.count, goal.mode);
    }

    // The groups point into `roundGoals`, so they are built only after the last goal is in; a
    // later insertion could move the goals and leave the pointers dangling.
    auto& groups = roundGoalGroupInfos;
    for (Goal& goal : roundGoals) {
        const auto group = std::ranges::find(groups, goal.providerMech, &RoundGoalGroupInfo::provideMech);
        if (group == groups.end())
            groups.push_back({goal.providerMech, {&goal}});
        else
            group->goals.push_back(&goal);
    }
    Lists::SortBy(groups, [](const RoundGoalGroupInfo& group) { return group.provideMech->GoalPriority(); });
}

int GoalMech::TryPostLoad(const BaseLevel&) {
    // Castles lock the sand goals, which may otherwise look complete.
    if (const BaseMech* castles = api->FindMech(MechId::SAND_CASTLE); castles && !castles->isPostLoaded)
        return LevelLoadingResultCode::NOT_READY;
    if (roundGoals.empty())
        return LevelLoadingResultCode::NO_ROUND_GOALS;
    if (const auto complete = std::ranges::find_if(roundGoals, &Goal::IsComplete); complete != roundGoals.end()) {
        LevelLoadingResultCode::param = complete->providerMechId;
        return LevelLoadingResultCode::GOAL_COMPLETE_ON_START;
    }
    return LevelLoadingResultCode::OK;
}

void GoalMech::TryIncrementGoalCount(const IGoalProvideMech& provider, GridPoint relPoint, int delta, int subId) {
    for (Goal& goal : roundGoals)
        if (goal.providerMech == &provider && goal.subId == subId)
            goal.IncrementCount(delta, relPoint);
}

Goal* GoalMech::FindRoundGoal(const IGoalProvideMech& provider, int subId) {
    for (Goal& goal : roundGoals)
        if (goal.providerMech == &provider && goal.subId == subId)
            return &goal;
    return nullptr;
}

bool GoalMech::TestAllRoundGoalsCompleted() {
    // The result is latched, so a completion lock added after it has been found true does not take
    // it back.
    _allRoundGoalsCompleted = _allRoundGoalsCompleted || std::ranges::all_of(roundGoals, &Goal::IsComplete);
    return _allRoundGoalsCompleted;
}

// Locks the provider's goals of all kinds, and the locks add up: after two calls,
// `RemoveGoalsLock` has to be called twice before a full goal is complete. One removal too many
// throws.
void GoalMech::AddGoalsLock(int providerMechId) {
    for (Goal& goal : roundGoals)
        if (goal.providerMechId == providerMechId)
            goal.AddCompletionLock();
}

void GoalMech::RemoveGoalsLock(int providerMechId) {
    for (Goal& goal : roundGoals)
        if (goal.providerMechId == providerMechId)
            goal.RemoveCompletionLock();
}

int GoalMech::GetGoalsTotalCount() const {
    int count = 0;
    for (const Goal& goal : roundGoals)
        count += goal.progress.totalCount;
    return count;
}

int GoalMech::GetGoalsCurrentCount() const {
    int count = 0;
    for (const Goal& goal : roundGoals)
        count += goal.progress.currentCount;
    return count;
}

// Complete goals are passed over here, so a provider need not test for them itself.
void GoalMech::MarkJetHitCellsForRoundGoals(IJetHitCellMarker& marker) {
    for (const auto& [provider, goals] : roundGoalGroupInfos)
        for (const Goal* goal : goals)
            if (!goal->IsComplete())
                provider->MarkJetHitCellsForOwnGoals(marker, *goal);
}

void GoalMech::ForceAllGoalsCompleteForDebug() {
    // Forcing a goal sends no report of its own, so the listener and the reacting mechs are told
    // once, after all goals are done. The instability is held until they have reacted.
    api->AddSystemInstability();
    for (Goal& goal : roundGoals)
        goal.ForceCompleteForDebug();
    if (listener)
        listener->OnAllGoalsForcedCompleteForDebug();
    NotifyReactMechs();
    api->RemoveSystemInstability();
}

void GoalMech::OnGoalProgressChanged(const Goal& goal, GridPoint relPoint) {
    if (listener)
        listener->OnRoundGoalProgressChanged(goal, relPoint);
    NotifyReactMechs();
}

void GoalMech::NotifyReactMechs() {
    // The changed goal is not passed on, so a mech that needs it has to look it up.
    for (IGoalReactMech* mech : _reactMechs)
        mech->ReactOnRoundGoalProgressChanged();
}

} // namespace tallowby::match3
