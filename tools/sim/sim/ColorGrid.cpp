/*
 * Copies the board's matchable colours and cells into flat arrays with a border one place wide, so
 * that a neighbour is found by adding an offset.
 */
#include "sim/ColorGrid.h"

#include <cstddef>

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridVector.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/match/MatchDetectionData.h"

namespace tallowby::sim {

using namespace match3;

ColorGrid::ColorGrid(const MechApi& api) {
    const GridRect area = api.BoardArea();
    _origin = {area.row - 1, area.col - 1};
    _rowLength = area.colCount + 2;
    // On a board of 9 columns a row takes 11 places, so one row further adds 11 and one column
    // further adds 1.
    for (GridDir dir : GridDir::ALL_8_DIRS)
        _steps[dir.Id()] = dir.Vector().deltaRow * _rowLength + dir.Vector().deltaCol;
    const auto placeCount = static_cast<std::size_t>((area.rowCount + 2) * _rowLength);
    _colors.assign(placeCount, 0);
    _cells.assign(placeCount, nullptr);
    for (BoardCell* cell : api.BoardCells()) {
        const int place = PlaceOf(cell->pos);
        _colors[place] = MatchableColorAt(cell);
        _cells[place] = cell;
    }
}

} // namespace tallowby::sim
