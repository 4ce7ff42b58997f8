#pragma once

#include <map>

#include "game/level/views/MechView.h"
#include "match3/rules/generator/GeneratorMech.h"

namespace tallowby::game {

class M3GfxImage;

/// Hides a new tile, with all its parts and effects, until it enters the generator's cell.
class GeneratorMechView final : public MechView<match3::GeneratorMech>, private match3::IGeneratorMechListener {
private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override { _mech->listener = nullptr; }

    void OnStartTileFallToGeneratorCell(match3::Tile& tile, match3::BoardCell& toCell) override;
    void OnEndTileFallToGeneratorCell(match3::Tile& tile, match3::BoardCell& toCell) override;

    std::map<const match3::Tile*, M3GfxImage*> _tileMaskGroupsByTile;
};

} // namespace tallowby::game
