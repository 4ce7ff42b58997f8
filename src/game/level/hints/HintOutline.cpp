/*
 * Finds the outline by visiting the grid nodes of the group's bounding rectangle. A node can add a
 * corner, and a run to the right or downwards if one starts there; a run is thus listed once, at
 * its left or top end.
 */
#include "game/level/hints/HintOutline.h"

#include <algorithm>
#include <optional>

#include "match3/core/grid/GridRect.h"
#include "match3/core/grid/ViewsDotCoder.h"

namespace tallowby::game {
namespace {

using namespace match3;

// The code has a bit for each of the four cells around the node. One set bit and its complement,
// such as 1 and 14, name the same odd cell out; 0, 15 and the two-bit codes are no corners.
std::optional<GridDir> CornerDirection(int nodeCode) {
    switch (nodeCode) {
    case 1:
    case 14: return GridDir::UP_LEFT;
    case 2:
    case 13: return GridDir::UP_RIGHT;
    case 4:
    case 11: return GridDir::DOWN_LEFT;
    case 7:
    case 8: return GridDir::DOWN_RIGHT;
    default: return std::nullopt;
    }
}

/// How many outline edges start at the node, to the right or downwards; 0 in the middle of a run.
int RunLength(const std::vector<GridCell>& cells, GridNode start, bool horizontal) {
    const GridVector step = (horizontal ? GridDir::RIGHT : GridDir::DOWN).Vector();
    const auto isOutline = [&](int index) {
        const GridEdge edge(start + step * index, !horizontal);
        return Lists::Contains(cells, edge.AdjCell1()) != Lists::Contains(cells, edge.AdjCell2());
    };
    int length = 0;
    // Index -1 is the edge before the node. On the top side of three cells in a row, the first
    // node gives 3 and the second 0.
    if (!isOutline(-1))
        while (isOutline(length))
            ++length;
    return length;
}

} // namespace

HintOutline::HintOutline(const std::vector<GridCell>& cells) {
    const auto [top, bottom] = std::ranges::minmax(cells, {}, &GridCell::row);
    const auto [left, right] = std::ranges::minmax(cells, {}, &GridCell::col);
    for (const GridNode node : GridRect(GridCell{top.row, left.col}, GridCell{bottom.row, right.col}).Nodes()) {
        if (const auto inside = CornerDirection(ViewsDotCoder::GetDotCodeInArea(cells, node)))
            corners.push_back({node, *inside});
        for (const bool horizontal : {true, false})
            if (const int length = RunLength(cells, node, horizontal))
                runs.push_back({node, horizontal, length});
    }
}

} // namespace tallowby::game
