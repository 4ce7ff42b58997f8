#pragma once

#include "match3/boosters/BoostTypes.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

class BoostTile : public Tile {
public:
    BoostTileType type = BoostTileType::Line;
    /// Of a line.
    GridOrient orient;
    /// A booster fires only once.
    bool isTriggered = false;
    bool tapActionLocked = false;

private:
    void PerformClear() override { isTriggered = tapActionLocked = false; }
};

} // namespace tallowby::match3
