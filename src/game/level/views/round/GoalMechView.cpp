/*
 * Shows for each goal what the model has left plus what is still in flight. PrepareGoalFlight
 * records the units to hold back, and the flight's arrival calls TryUpdateGoalVisualCount to show
 * them. A time level holds units back in the same way, but adds up all goals into one progress
 * bar.
 */
#include "game/level/views/round/GoalMechView.h"

#include "game/level/board/BoardView.h"
#include "game/level/panels/LevelGoalsPanel.h"
#include "game/level/panels/LevelTimeGoalsPanel.h"
#include "match3/rules/MechApi.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(GoalMechView, match3::MechId::GOAL);

std::shared_ptr<GoalFlightView> GoalMechView::PrepareGoalFlight(const match3::Goal& goal, int carriedGoalCount) {
    // Finished flights stay listed until the next one is made or all are cancelled; DeferredCount
    // skips them.
    std::erase_if(_flightViews, std::mem_fn(&GoalFlightView::IsOver));
    // The callback keeps a reference to the goal, which must outlive the flight.
    return _flightViews.emplace_back(std::make_shared<GoalFlightView>(
        goal, _forcedCompleteForDebug ? 0 : carriedGoalCount, [this, &goal] { TryUpdateGoalVisualCount(goal, true); }));
}

void GoalMechView::PerformLoad() {
    _mech->listener = this;
    if (_mech->api->timeMech)
        return ShowTimeProgress();
    // The opponent's screen has no goals panel; a usual screen that hosts a sea battle shows its one goal there.
    if (const auto& panel = LevelGoalsPanel::CurrentInstance()) {
        std::vector<const match3::Goal*> goals;
        for (const match3::Goal& goal : _mech->roundGoals)
            goals.push_back(&goal);
        panel->LoadGoals(std::move(goals));
    }
}

void GoalMechView::PerformClear() {
    _mech->listener = nullptr;
    CancelFlights();
}

void GoalMechView::OnRoundGoalProgressChanged(const match3::Goal& goal, match3::GridPoint relPoint) {
    if (_forcedCompleteForDebug)
        return;
    if (_mech->api->timeMech)
        PrepareGoalFlight(goal, 1)->StartForTime(BoardView::GetLocalPosition(relPoint));
    else
        TryUpdateGoalVisualCount(goal, false);
}

void GoalMechView::OnAllGoalsForcedCompleteForDebug() {
    if (std::exchange(_forcedCompleteForDebug, true))
        return;
    // Cancelled flights hold nothing back, so the loop below shows the model's own counts.
    CancelFlights();
    for (const match3::Goal& goal : _mech->roundGoals)
        TryUpdateGoalVisualCount(goal, false);
}

void GoalMechView::TryUpdateGoalVisualCount(const match3::Goal& goal, bool fromFlight) const {
    // With 4 left in the model and 3 in flight the panel shows 7, and 4 after the landing.
    if (_mech->api->timeMech)
        ShowTimeProgress();
    else if (const auto& panel = LevelGoalsPanel::CurrentInstance())
        panel->TryChangeGoalCount(goal, goal.progress.LeftCount() + DeferredCount(goal), fromFlight);
}

void GoalMechView::ShowTimeProgress() const {
    const auto& panel = LevelTimeGoalsPanel::CurrentInstance();
    if (!panel)
        return;
    int count = 0;
    // Progress of 6 and 4 with one spark in flight makes 9.
    for (const match3::Goal& goal : _mech->roundGoals)
        count += goal.progress.currentCount - DeferredCount(goal);
    const int total = _mech->GetGoalsTotalCount();
    panel->ChangeGoalProgress(_forcedCompleteForDebug ? total : count, total);
}

int GoalMechView::DeferredCount(const match3::Goal& goal) const {
    int count = 0;
    // Goals are told apart by address, so a flight must be given the model's own object, not a
    // copy.
    for (const auto& flight : _flightViews)
        if (&flight->targetGoal == &goal && !flight->HasArrived())
            count += flight->carriedGoalCount;
    return count;
}

void GoalMechView::CancelFlights() {
    // A caller that still holds a flight may start it later; it then just releases its object.
    for (const auto& flight : std::exchange(_flightViews, {}))
        flight->Cancel();
}

} // namespace tallowby::game
