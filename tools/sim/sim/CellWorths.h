#pragma once

#include <cstddef>
#include <vector>

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"

namespace tallowby::match3 {
class MechApi;
class Tile;
} // namespace tallowby::match3

namespace tallowby::sim {

/// What a player sees to gain by a hit on each cell of a board at rest.
class CellWorths {
public:
    /// The worth of one step towards a goal, to which all others are relative.
    static constexpr int GOAL = 100;

    struct Worth {
        int strong = 0;
        int weak = 0;
    };

    explicit CellWorths(const match3::MechApi& api);

    /// Of a match or a blast on the cell; 0 off the board.
    int Strong(match3::GridCell pos) const { return _area.HasCell(pos) ? _worths[IndexOf(pos)].strong : 0; }
    /// Of a blast on every cell of the rectangle, which lies on the board.
    int StrongSum(match3::GridRect rect) const {
        const auto at = [&](int row, int col) {
            return _strongSums[static_cast<std::size_t>((row - _area.row) * (_area.colCount + 1) + col - _area.col)];
        };
        return at(rect.BottomRow(), rect.RightCol()) - at(rect.TopRow(), rect.RightCol()) -
               at(rect.BottomRow(), rect.LeftCol()) + at(rect.TopRow(), rect.LeftCol());
    }
    /// Of a match of that colour beside the cell.
    int Weak(const match3::BoardCell& cell, int colorId) const {
        const std::size_t index = IndexOf(cell.pos);
        return _mayRefuseColors[index] && RefusesColor(cell, colorId) ? 0 : _worths[index].weak;
    }
    /// Of the cell that a jet would pick.
    int Best() const { return _best; }
    /// Of the tile alone, wherever it lies.
    Worth OfTile(const match3::Tile* tile) const;

private:
    /// Masks and bottles come off only for matches of their own colours.
    static bool RefusesColor(const match3::BoardCell& cell, int colorId);
    Worth OfCell(const match3::BoardCell& cell) const;
    int OfElement(int mechId) const;
    bool IsWanted(int mechId, int subId = 0) const;
    void AddPathBelow(const match3::BoardCell& coconutCell);
    void AddFireLine(const match3::BoardCell& seaCell);
    std::size_t IndexOf(match3::GridCell pos) const { return static_cast<std::size_t>(_area.IndexOfCell(pos)); }

    const match3::MechApi& _api;
    match3::GridRect _area;
    /// Row by row.
    std::vector<Worth> _worths;
    /// Whether a match of some colour beside the cell does nothing to it. Few cells hold such an element, and the bot
    /// asks this for each side of every cell that a match would clear.
    std::vector<char> _mayRefuseColors;
    /// Of `strong` over the rectangle from the top-left cell to the cell above and left of each place, with a row and
    /// a column past the board's.
    std::vector<int> _strongSums;
    int _best = 0;
};

} // namespace tallowby::sim
