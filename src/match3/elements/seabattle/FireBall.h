#pragma once

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

/// What a tile sends up its column when a hit destroys it. It hurts the first ship that it meets.
struct FireBall {
    /// It waits this long, and then climbs a row in each `FLY_TIME_PER_CELL`. All times are in ms.
    static constexpr int FLY_TIME_DELAY = 50;
    static constexpr int FLY_TIME_PER_CELL = 50;
    /// The model looks for a ship this much after the flight has reached a half row; from the second on, twice this.
    static constexpr int FLY_TIME_PADDING = 15;

    int spawnTime = 0;
    /// The centre of the destroyed tile.
    GridPoint spawnPoint;
    int colorId = 0;
};

} // namespace tallowby::match3
