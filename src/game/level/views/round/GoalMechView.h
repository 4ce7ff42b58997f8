#pragma once

#include <memory>
#include <vector>

#include "game/level/views/MechView.h"
#include "game/level/views/round/GoalFlightView.h"
#include "match3/rules/goal/GoalMech.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Keeps the goal counts on screen. The model counts an item at once; one that flies to the panel is shown as counted
/// only when it lands.
class GoalMechView final : public MechView<match3::GoalMech>,
                           public Singleton<GoalMechView>,
                           private match3::IGoalMechListener {
public:
    /// Holds that many units back until the flight, which the caller must start, has arrived.
    std::shared_ptr<GoalFlightView> PrepareGoalFlight(const match3::Goal& goal, int carriedGoalCount);

private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnRoundGoalProgressChanged(const match3::Goal& goal, match3::GridPoint relPoint) override;
    void OnAllGoalsForcedCompleteForDebug() override;

    void TryUpdateGoalVisualCount(const match3::Goal& goal, bool fromFlight) const;
    void ShowTimeProgress() const;
    int DeferredCount(const match3::Goal& goal) const;
    void CancelFlights();

    std::vector<std::shared_ptr<GoalFlightView>> _flightViews;
    bool _forcedCompleteForDebug = false;
};

} // namespace tallowby::game
