#pragma once

#include "game/level/views/MechView.h"
#include "match3/boosters/StartBoostMech.h"

namespace tallowby::game {

/// Shows the arrival of the boosters that the player brings: each pops up over a tile, which then bursts under it.
class StartBoostMechView final : public MechView<match3::StartBoostMech>, private match3::IStartBoostMechListener {
private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override { _mech->listener = nullptr; }

    void OnKillTileForSpawnPlace(match3::BoardCell& cell, match3::Tile& tile, match3::BoostTileType) override;
    void OnStartBoostSpawn(match3::BoardCell& cell, match3::BoostTile& boostTile) override;
};

} // namespace tallowby::game
