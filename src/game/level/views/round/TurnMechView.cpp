/*
 * Shows the turns left once on load and again on each change that the mech reports.
 */
#include "game/level/views/round/TurnMechView.h"

#include "game/level/panels/StatusPanels.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(TurnMechView, match3::MechId::TURN);

void TurnMechView::PerformLoad() {
    _mech->listener = this;
    ShowTurnCount();
}

void TurnMechView::OnTurnCountChanged() {
    constexpr int SCARY_TURN_COUNT = 4;
    ShowTurnCount();
    // With the limit at 4, a change to 4, 3, 2 or 1 turns left scares the pirate, and a change to
    // 0 does not.
    const int turnsLeft = _mech->TurnsCountBalance().LeftCount();
    if (const auto& pirate = LevelPiratePanel::CurrentInstance();
        pirate && turnsLeft > 0 && turnsLeft <= SCARY_TURN_COUNT)
        pirate->PlayPirateEmotion(PirateEmotion::Scary);
}

void TurnMechView::ShowTurnCount() const {
    if (const auto& panel = LevelTurnsPanel::CurrentInstance(); panel && !_mech->CounterIsDisabled())
        panel->SetTurnCount(_mech->TurnsCountBalance().LeftCount());
}

} // namespace tallowby::game
