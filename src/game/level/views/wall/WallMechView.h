#pragma once

#include <map>
#include <memory>

#include "game/level/views/MechView.h"
#include "game/level/views/wall/WallView.h"
#include "match3/elements/wall/WallMech.h"

namespace tallowby::game {

/// Shows every wall of the level, each by a `WallView`, from the start of the round to its end.
class WallMechView final : public MechView<match3::WallMech>, private match3::IWallMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnWallCellLevelChanged(const match3::Wall& targetWall, match3::BoardCell& targetCell) override;
    void OnWallCellsDestroyed(const match3::Wall& targetWall,
                              const std::vector<match3::BoardCell*>& targetCells) override;

    /// A wall that has fallen keeps an empty view.
    std::map<const match3::Wall*, std::unique_ptr<WallView>> _viewsByModel;
};

} // namespace tallowby::game
