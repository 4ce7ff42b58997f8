#pragma once

#include "game/level/views/MechView.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::game {

/// Keeps the turns panel current, and scares the pirate when few turns are left.
class TurnMechView final : public MechView<match3::TurnMech>, private match3::ITurnMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override { _mech->listener = nullptr; }
    void OnTurnCountChanged() override;

    void ShowTurnCount() const;
};

} // namespace tallowby::game
