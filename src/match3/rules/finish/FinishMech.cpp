#include "match3/rules/finish/FinishMech.h"

#include <utility>

#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

void FinishMech::FinishWithReason(FinishReason reason) {
    _isFinished = true;
    api->inputMech->AddLockCount();
    Report(reason);
}

bool FinishMech::IsQuitAllowed() const {
    if (api->timeMech)
        return api->timeMech->TestQuitAllowed();
    return !_isFinished && api->inputMech->IsInputEnabled() && !api->turnMech->TurnsCountBalance().IsComplete() &&
           !api->goalMech->TestAllRoundGoalsCompleted();
}

void FinishMech::DoQuit() {
    if (!IsQuitAllowed())
        return;
    _isWaitingForStabilization = false;
    api->inputMech->AddLockCount();
    Report(FinishReason::Quit);
}

void FinishMech::OnTurnSpend() {
    if (!api->turnMech->TurnsCountBalance().IsComplete())
        return;
    api->inputMech->AddLockCount();
    _isWaitingForStabilization = true;
    if (api->IsSystemStable())
        ReactOnSystemStabilization();
}

void FinishMech::ReactOnSystemStabilization() {
    if (!std::exchange(_isWaitingForStabilization, false) || api->goalMech->TestAllRoundGoalsCompleted())
        return;
    // Held until the answer comes, which also keeps the board from shuffling behind the offer.
    api->AddSystemInstability();
    api->failProlongMech->RequestForProlongDecision(
        [this](bool prolonged) { HandleProlongDecisionReceived(prolonged); });
}

void FinishMech::HandleProlongDecisionReceived(bool prolonged) {
    if (prolonged) {
        api->inputMech->RemoveLockCount();
    } else {
        _isFinished = true;
        Report(FinishReason::Fail);
    }
    api->RemoveSystemInstability();
}

// The board plays on after a finish, so a late goal, the timer or a failed shuffle may come here again.
void FinishMech::Report(FinishReason reason) {
    if (_reportedReason)
        return;
    _reportedReason = reason;
    if (listener)
        listener->OnLevelRoundFinished(reason);
}

} // namespace tallowby::match3
