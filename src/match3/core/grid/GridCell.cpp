/*
 * Converts between points, nodes, cells and edges by plain index arithmetic, so a result may lie
 * outside any board. A cell shares its indices with its top-left node, and the other conversions
 * are offsets from that. An edge is stored as its top or left node plus an orientation, so a side
 * reached from either neighbour has the same value and compares equal.
 */
#include "match3/core/grid/GridCell.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "match3/core/grid/GridDir.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

// Rows are compared exactly, so 2.0 and 2.001 are different rows. Taking the sign keeps a
// difference below 1 from becoming 0 as an int.
int GridPoint::CompareByRowCol(GridPoint a, GridPoint b) {
    return M3Math::Sign(a.row != b.row ? a.row - b.row : a.col - b.col);
}

GridPoint::operator GridNode() const {
    return {static_cast<int>(row), static_cast<int>(col)};
}
std::string GridPoint::ToString() const {
    return fmt::format("({};{})", row, col);
}

// A node's edges are the four that meet at it, so its left one is horizontal, while a cell's left
// edge is a vertical side.
GridEdge GridNode::LeftEdge() const {
    return {LeftNode(), false};
}
GridEdge GridNode::RightEdge() const {
    return {*this, false};
}
GridEdge GridNode::UpEdge() const {
    return {UpNode(), true};
}
GridEdge GridNode::DownEdge() const {
    return {*this, true};
}

GridCell GridNode::UpLeftCell() const {
    return {row - 1, col - 1};
}
GridCell GridNode::UpRightCell() const {
    return {row - 1, col};
}
GridCell GridNode::DownLeftCell() const {
    return {row, col - 1};
}
GridCell GridNode::DownRightCell() const {
    return {row, col};
}

GridCell GridNode::GetAdjCell(GridDir dir) const {
    if (!dir.IsDiagonal())
        throw std::invalid_argument("invalid dir");
    const GridVector step = dir.Vector();
    // Only a negative step moves an index: from node (3, 3), `UP_RIGHT` steps (-1, 1) and gives
    // cell (2, 3).
    return {row + std::min(step.deltaRow, 0), col + std::min(step.deltaCol, 0)};
}

std::string GridNode::ToString() const {
    return fmt::format("({},{})", row, col);
}

// Projects the offset from `b` to `a` on the step: for `LEFT`, column 2 against column 5 gives -3
// * -1 = 3. Different cells that are level along `dir` give 0.
int GridCell::CompareInDir(GridCell a, GridCell b, GridDir dir) {
    const GridVector step = dir.Vector();
    return (a.row - b.row) * step.deltaRow + (a.col - b.col) * step.deltaCol;
}

std::array<GridNode, 4> GridCell::EnumerateNodes() const {
    return {TopLeftNode(), TopRightNode(), BottomLeftNode(), BottomRightNode()};
}

GridNode GridCell::GetNode(GridDir dir) const {
    if (!dir.IsDiagonal())
        throw std::invalid_argument("invalid dir");
    const GridVector step = dir.Vector();
    // The mirror of GridNode::GetAdjCell, moved by positive steps: cell (3, 3) and `DOWN_LEFT`
    // give node (4, 3).
    return {row + std::max(step.deltaRow, 0), col + std::max(step.deltaCol, 0)};
}

bool GridCell::HasNode(GridNode node) const {
    return M3Math::IsInRange(node.row, row, row + 1) && M3Math::IsInRange(node.col, col, col + 1);
}

GridEdge GridCell::LeftEdge() const {
    return {TopLeftNode(), true};
}
GridEdge GridCell::RightEdge() const {
    return {TopRightNode(), true};
}
GridEdge GridCell::TopEdge() const {
    return {TopLeftNode(), false};
}
GridEdge GridCell::BottomEdge() const {
    return {BottomLeftNode(), false};
}
std::array<GridEdge, 4> GridCell::EnumerateEdges() const {
    return {TopEdge(), LeftEdge(), RightEdge(), BottomEdge()};
}

GridEdge GridCell::GetEdge(GridDir dir) const {
    if (!dir.IsMain())
        throw M3Exception(ToString(), "invalid dir");
    return {*this, GetAdjCell(dir)};
}

std::array<GridCell, 4> GridCell::EnumerateAdjCells() const {
    return {UpCell(), LeftCell(), RightCell(), DownCell()};
}

std::array<GridCell, 8> GridCell::EnumerateAroundCells() const {
    return {UpLeftCell(), UpCell(),       UpRightCell(), LeftCell(),
            RightCell(),  DownLeftCell(), DownCell(),    DownRightCell()};
}

// With `NONE` neither index is replaced, and the cell itself comes back.
GridCell GridCell::GetAlignedCell(GridCell sourceCell, GridOrient alignOrient) const {
    return {alignOrient == GridOrient::VER ? sourceCell.row : row,
            alignOrient == GridOrient::HOR ? sourceCell.col : col};
}

std::string GridCell::ToString() const {
    return fmt::format("({},{})", row, col);
}

// Neighbours differ in one index only, so whichever test holds finds the upper or left node.
GridEdge::GridEdge(GridNode node1, GridNode node2)
    : GridEdge(node1.row < node2.row || node1.col < node2.col ? node1 : node2, node1.col == node2.col) {}

// Takes the lower or right cell, whose top-left node names the shared side: (2, 3) and (2, 4) give
// the vertical edge at (2, 4).
GridEdge::GridEdge(GridCell adjCell1, GridCell adjCell2)
    : GridEdge((adjCell1.col < adjCell2.col || adjCell1.row < adjCell2.row ? adjCell2 : adjCell1).TopLeftNode(),
               adjCell1.row == adjCell2.row) {}

std::string GridEdge::ToString() const {
    return fmt::format("({},{};{})", row, col, Orient().Name());
}

} // namespace tallowby::match3
