#include "match3/rules/finish/FailProlongMech.h"

#include <utility>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

void FailProlongMech::RequestForProlongDecision(std::function<void(bool)> onDone) {
    _onDecisionDone = std::move(onDone);
    if (listener)
        listener->OnProlongDecisionRequested();
}

bool FailProlongMech::OnProlongAnswer(const AnswerProlongAction& answer) {
    if (!IsDecisionPending())
        return false;
    if (listener)
        listener->OnProlongDecisionDone();
    if (answer.confirmed) {
        if (answer.extraTurnCount <= 0)
            Raise("invalid extra turn count!");
        api->AddSystemInstability();
        api->turnMech->AddExtraAvailableTurns(answer.extraTurnCount);
        for (BoostTileType type : answer.extraBoosts)
            api->startBoostMech->SpawnExtraBoost(type);
        api->RemoveSystemInstability();
    }
    std::exchange(_onDecisionDone, nullptr)(answer.confirmed);
    return true;
}

} // namespace tallowby::match3
