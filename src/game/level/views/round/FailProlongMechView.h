#pragma once

#include "game/level/views/MechView.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "platform/async/Cancellation.h"

namespace tallowby::game {

/// When the turns run out: shows the notice, then the offer of more turns, and gives the model the player's answer.
class FailProlongMechView final : public MechView<match3::FailProlongMech>, private match3::IFailProlongMechListener {
private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override;

    void OnProlongDecisionRequested() override;
    void OnProlongDecisionDone() override;

    void ShowOffer();
    void Answer(match3::AnswerProlongAction answer);

    /// How many times the question has come up in this round.
    int _stepNum = 0;
    /// Silences the windows' callbacks once the question is closed.
    CancellationSource _cancellation;
};

} // namespace tallowby::game
