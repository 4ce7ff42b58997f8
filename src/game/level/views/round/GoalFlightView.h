#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class Goal;
}

namespace tallowby::game {

class M3GfxObject;

/// Carries some units of a goal from the board to its panel. `GoalMechView::PrepareGoalFlight` makes them.
class GoalFlightView final : public Object {
public:
    using LandingAction = std::function<void(M3GfxObject& flightObject)>;

    GoalFlightView(const match3::Goal& goal, int count, std::function<void()> onArrived)
        : targetGoal(goal), carriedGoalCount(count), _onArrived(std::move(onArrived)) {}

    /// Takes the object over, moves it above the interface and flies it to the goal's icon, where it stays for two
    /// seconds. If the flight has been cancelled, or there is no panel, the object is released at once.
    void Start(Vec3 fromBoardPoint, M3GfxObject& flightObject, LandingAction onReachedGoal = {});
    /// Flies a spark to the tip of a time level's progress bar.
    void StartForTime(Vec3 fromBoardPoint);
    /// Releases the object, and keeps the flight from ever starting or arriving.
    void Cancel();

    bool HasArrived() const { return !_onArrived; }
    /// It has arrived, and its object has gone.
    bool IsOver() const { return HasArrived() && !_flightObject; }

    const match3::Goal& targetGoal;
    const int carriedGoalCount;

private:
    void Fly(Vec3 from, Vec3 uiDest, M3GfxObject& flightObject, LandingAction onReachedGoal);
    void Arrive();

    std::function<void()> _onArrived;
    M3GfxObject* _flightObject = nullptr;
    Sequence _sequence;
};

} // namespace tallowby::game
