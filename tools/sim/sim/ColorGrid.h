#pragma once

#include <array>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {
struct BoardCell;
class MechApi;
} // namespace tallowby::match3

namespace tallowby::sim {

/// The colours that the cells of a board at rest can lend to a match, read once. Its places run row by row over the
/// board and a border of places that match nothing, so that a step to any side of a board cell lands in the grid.
class ColorGrid {
public:
    /// Stands for no place.
    static constexpr int NONE = -1;

    explicit ColorGrid(const match3::MechApi& api);

    int PlaceOf(match3::GridCell pos) const { return (pos.row - _origin.row) * _rowLength + pos.col - _origin.col; }
    /// From a board cell's place, the one beside it in that direction.
    int Step(int place, match3::GridDir dir) const { return place + _steps[dir.Id()]; }
    /// 0 where nothing matches.
    int ColorAt(int place) const { return _colors[place]; }
    /// Null on the border.
    match3::BoardCell* CellAt(int place) const { return _cells[place]; }

private:
    match3::GridCell _origin;
    int _rowLength;
    /// By direction id.
    std::array<int, match3::GridDir::ALL_8_DIRS.size() + 1> _steps{};
    std::vector<int> _colors;
    std::vector<match3::BoardCell*> _cells;
};

} // namespace tallowby::sim
