/*
 * Runs a round against a timer and decides how it ends. A timeout or completed goals lead to
 * `Decide`, which locks the input and records the outcome. `ReactOnSystemStabilization` then
 * reports it once the board is stable.
 */
#include "match3/rules/turn/TimeMech.h"

#include <algorithm>
#include <utility>

#include "match3/boosters/MagicTimeMech.h"
#include "match3/boosters/effects/ColorAim.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

namespace {

constexpr int TIMEOUT_MS = TimeMech::TIMEOUT * 1000;

} // namespace

void TimeMech::Load(const BaseLevel&) {
    api->SetApiTimer(TIMEOUT_MS);
}

int TimeMech::TryPostLoad(const BaseLevel&) {
    if (!MAX_BOARD_AREA.HasCell(api->BoardArea().LastCell()))
        return LevelLoadingResultCode::INVALID_BOARD_SIZE_FOR_TIME;
    for (int mechId : {MechId::SEA_BATTLE, MechId::SAND_CASTLE, MechId::CAULDRON, MechId::COCONUT}) {
        if (api->HasMech(mechId)) {
            LevelLoadingResultCode::params = {mechId, id};
            return LevelLoadingResultCode::INCOMPATIBLE_MECHS;
        }
    }
    // Reached only when the level has passed the checks, so a rejected level leaves turns and
    // magic time untouched.
    api->turnMech->DisableCounter();
    api->magicTimeMech->Disable();
    return LevelLoadingResultCode::OK;
}

// With 45000 ms passed 15000 remain; from 60000 on the result stays 0.
float TimeMech::GetLeftTime(float roundPassedTime) const {
    return std::max(TIMEOUT_MS - roundPassedTime, 0.0f);
}

void TimeMech::ReactOnRoundGoalProgressChanged() {
    if (api->goalMech->TestAllRoundGoalsCompleted() && !_forcedToLoseForDebug)
        Decide(FinishReason::Victory);
}

void TimeMech::Decide(FinishReason reason) {
    // Victory is final, but a pending failure can still turn into one if the cascade completes the
    // goals.
    if (_finishReason == FinishReason::Victory)
        return;
    api->inputMech->AddLockCount();
    _finishReason = reason;
    _needFinishAfterStabilization = true;
    // On a board already at rest the outcome is reported at once instead of waiting for the next
    // stabilization.
    if (api->IsSystemStable())
        ReactOnSystemStabilization();
}

void TimeMech::ReactOnSystemStabilization() {
    // Clearing the flag while reading it makes a decision count for one report only.
    if (!std::exchange(_needFinishAfterStabilization, false))
        return;
    if (listener)
        listener->OnTimeMechEnd();
    // Keeps the system unstable while the finish is being handled.
    api->AddSystemInstability();
    api->finishMech->FinishWithReason(_finishReason);
    api->RemoveSystemInstability();
}

bool TimeMech::TryForceLoseForDebug() {
    if (!api->IsSystemStable() || _needFinishAfterStabilization || _forcedToLoseForDebug ||
        _finishReason == FinishReason::Victory)
        return false;
    // From now on completed goals no longer bring victory, and the round is left to run until the
    // timer ends it.
    _forcedToLoseForDebug = true;
    api->inputMech->AddLockCount();
    if (listener)
        listener->OnTimeMechForcedLoseForDebug();
    return true;
}

} // namespace tallowby::match3
