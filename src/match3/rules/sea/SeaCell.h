#pragma once

#include "match3/core/board/JetCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

struct BoardCell;

class Ship;

/// Half a board cell of the sea zone.
struct SeaCell {
    /// Null at the zone's edge; the cell itself for any direction but the main four.
    SeaCell* GetAdjCell(GridDir dir) { return AdjCellOf(*this, dir); }

    SemiCell pos;
    SeaCell* leftCell = nullptr;
    SeaCell* rightCell = nullptr;
    SeaCell* upCell = nullptr;
    SeaCell* downCell = nullptr;
    BoardCell* parentBoardCell = nullptr;
    Ship* ship = nullptr;
    JetCell jetCell;
};

} // namespace tallowby::match3
