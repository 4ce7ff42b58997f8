/*
 * Gathers a cell's neighbours by following the links between cells.
 */
#include "match3/core/board/BoardCell.h"

#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/FixedList.h"

namespace tallowby::match3 {

FixedList<BoardCell*, 9> BoardCell::EnumerateAroundCells(bool includeSelf, bool nullAllowed) {
    FixedList<BoardCell*, 9> cells;
    for (BoardCell* side : EnumerateAdjCells(includeSelf, nullAllowed))
        cells.push_back(side);
    // Corners are reached through the cells above and below. With nullAllowed, missing ones still
    // take their places, giving 8 entries, or 9 with the cell itself.
    for (BoardCell* vertical : {upCell, downCell})
        for (GridDir dir : {GridDir::LEFT, GridDir::RIGHT})
            if (BoardCell* corner = vertical ? vertical->GetAdjCell(dir) : nullptr; corner || nullAllowed)
                cells.push_back(corner);
    return cells;
}

} // namespace tallowby::match3
