#pragma once

#include <vector>

#include "match3/core/level/BaseLevelMech.h"
#include "match3/elements/seabattle/Ship.h"

namespace tallowby::match3 {

struct SeaBattleBlock : IBlockData {
    struct ShipData {
        ShipType type;
        /// Of the top-left half cell, counted row by row through the sea zone and not the board.
        int semiCellIndex;
        int dblRowCount;
        int colCount;
        int health;
    };

    /// Throws `std::out_of_range` for an unknown type of ship.
    void Read(const JsonRecord& record) override;

    /// The ships of each page.
    std::vector<std::vector<ShipData>> pages;
};

} // namespace tallowby::match3
