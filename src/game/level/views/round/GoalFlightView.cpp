/*
 * Flies an object from the board to a panel and reports the arrival once. Start and StartForTime
 * pick the destination and hand over to Fly; without a panel they go straight to Arrive, so the
 * units held back are still let go. The callback doubles as the state: it is set until the flight
 * arrives or is cancelled. The object is held longer, until the linger time after landing has
 * passed.
 */
#include "game/level/views/round/GoalFlightView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/panels/LevelGoalsPanel.h"
#include "game/level/panels/LevelTimeGoalsPanel.h"
#include "game/level/views/round/PanelFlight.h"
#include "match3/rules/MechId.h"
#include "platform/render/ParticleSystem.h"

namespace tallowby::game {
namespace {

constexpr float SECONDS_PER_UNIT = 0.06f;
/// Time for the object's tail to run out.
constexpr float LINGER_TIME = 2;

struct TimeMechGfx final : MechGfx<TimeMechGfx> {
    void Populate(const match3::LevelRound& levelRound) override {
        if (!levelRound.HasMech(match3::MechId::TIME))
            return;
        goalFlightObjects.Populate(30);
        goalLandFx.Populate(15);
    }

    M3GfxImagePool goalFlightObjects{GetPrefab("Time_GoalFlightObject")};
    ByActivationM3GfxAnimationPool goalLandFx{GetPrefab("Time_GoalLandFx"), 0.5f};
};

} // namespace

REGISTER_GFX_BLOCK(TimeMechGfx);

void GoalFlightView::Start(Vec3 fromBoardPoint, M3GfxObject& flightObject, LandingAction onReachedGoal) {
    // Cancel empties the callback, so HasArrived is true for a cancelled flight too; it falls
    // through and just gives the object back.
    if (const auto& panel = LevelGoalsPanel::CurrentInstance(); panel && !HasArrived())
        return Fly(fromBoardPoint, panel->GetGoalIconCenterGlobalPoint(targetGoal), flightObject,
                   std::move(onReachedGoal));
    flightObject.Release();
    Arrive();
}

void GoalFlightView::StartForTime(Vec3 fromBoardPoint) {
    const auto& panel = LevelTimeGoalsPanel::CurrentInstance();
    if (!panel)
        return Arrive();
    M3GfxImage& spark = TimeMechGfx::Instance().goalFlightObjects.GetInstance(Match3ScreenCore::Layers().aboveUi);
    Fly(fromBoardPoint, panel->GetGoalProgressGlobalPoint(), spark, [](M3GfxObject& landed) {
        TimeMechGfx::Instance().goalLandFx.PlayAt(landed.Display().Parent(), landed.Display().LocalPosition());
        landed.Display().Get<ParticleSystem>()->Stop();
    });
}

void GoalFlightView::Cancel() {
    _onArrived = nullptr;
    // A killed sequence does not reach its OnComplete, so the object is released by hand.
    _sequence.Kill();
    ReleaseAndForget(_flightObject);
}

void GoalFlightView::Fly(Vec3 from, Vec3 uiDest, M3GfxObject& flightObject, LandingAction onReachedGoal) {
    _flightObject = &flightObject;
    Node& display = flightObject.Display();
    // The parent comes first because the position is meant in that layer's coordinates.
    display.SetParent(Match3ScreenCore::Layers().aboveUi);
    display.SetLocalPosition(from);

    const Vec3 dest = PanelPointOnBoard(uiDest);
    _sequence = M3TweenManager::GetNewSequence()
                    .SetTarget(this)
                    .Append(CurvedFlight(display, dest, FlightDuration(from, dest, SECONDS_PER_UNIT)))
                    .AppendCallback([this, onReachedGoal = std::move(onReachedGoal)] {
                        if (onReachedGoal)
                            onReachedGoal(*_flightObject);
                        // The count changes at landing, while the object stays for LINGER_TIME
                        // more.
                        Arrive();
                    })
                    .AppendInterval(LINGER_TIME)
                    .OnComplete([this] { ReleaseAndForget(_flightObject); });
}

void GoalFlightView::Arrive() {
    // Emptied before the call, so that GoalMechView, recounting inside it, no longer holds this
    // flight's units back. A second Arrive does nothing.
    if (const auto onArrived = std::exchange(_onArrived, nullptr))
        onArrived();
}

} // namespace tallowby::game
