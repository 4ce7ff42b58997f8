/*
 * Builds rectangles of cells, and lists or numbers the cells, nodes and edges in them. A rectangle
 * is a first row and column with two counts; its cells stop one short of BottomRow and RightCol,
 * while its nodes reach them. Edges are numbered with the horizontal ones first, row by row, then
 * the vertical ones, column by column. GetEdgeByIndex, IndexOfEdge and Edges share that numbering
 * and must change together.
 */
#include "match3/core/grid/GridRect.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

// Takes opposite corners in any order; two nodes on one line give a count of 0.
GridRect::GridRect(GridNode node1, GridNode node2)
    : GridRect(std::min(node1.row, node2.row), std::min(node1.col, node2.col), std::abs(node1.row - node2.row),
               std::abs(node1.col - node2.col)) {}

GridRect::GridRect(GridCell cell1, GridCell cell2) : GridRect(cell1.TopLeftNode(), cell2.TopLeftNode()) {
    // Both corner cells belong to the rectangle, so each count is one more than the difference:
    // (1, 1) and (3, 2) give 3x2.
    ++rowCount;
    ++colCount;
}

// The smallest rectangle that holds both. Node2 is never above or left of the edge's own node, so
// it matters only for the far borders.
GridRect::GridRect(GridEdge edge, GridNode node)
    : GridRect(FromBorders(std::min(edge.row, node.row), std::min(edge.col, node.col),
                           std::max(edge.Node2().row, node.row), std::max(edge.Node2().col, node.col))) {}

bool GridRect::HasNode(GridNode node) const {
    return M3Math::IsInRange(node.row, row, BottomRow()) && M3Math::IsInRange(node.col, col, RightCol());
}

bool GridRect::HasCornerCell(GridCell cell) const {
    return Lists::Contains(CornerCells(), cell);
}

bool GridRect::HasBoundCell(GridCell cell) const {
    return HasCell(cell) &&
           (cell.row == row || cell.row == LastCell().row || cell.col == col || cell.col == LastCell().col);
}

GridCell GridRect::GetNearestInnerCell(GridCell sourceCell) const {
    return {M3Math::Clamp(sourceCell.row, row, LastCell().row), M3Math::Clamp(sourceCell.col, col, LastCell().col)};
}

// Mirrors the corner through the rectangle: in 3x4 cells from (0, 0), (0, 3) gives (2, 3) - (0, 3)
// = (2, 0). A cell that is no corner gives `ZERO`, which is also an ordinary cell.
GridCell GridRect::GetOppositeCornerCell(GridCell cornerCell) const {
    return HasCornerCell(cornerCell) ? LastCell() - (cornerCell - FirstCell()) : GridCell::ZERO;
}

// With 3 columns, horizontal index 4 is one row down and one column along. With 2 rows, a
// remaining vertical index of 5 is one row down and two columns along.
GridEdge GridRect::GetEdgeByIndex(int index) const {
    if (index < HorizontalEdgeCount())
        return {row + index / colCount, col + index % colCount, false};
    index -= HorizontalEdgeCount();
    return {row + index % rowCount, col + index / rowCount, true};
}

// The edge must belong to the rectangle: nothing checks it, and one from outside can get another
// edge's number.
int GridRect::IndexOfEdge(GridEdge edge) const {
    if (edge.isVertical)
        return HorizontalEdgeCount() + (edge.col - col) * rowCount + (edge.row - row);
    return (edge.row - row) * colCount + (edge.col - col);
}

std::vector<GridCell> GridRect::Cells() const {
    std::vector<GridCell> cells;
    for (int r = row; r < BottomRow(); ++r)
        for (int c = col; c < RightCol(); ++c)
            cells.push_back({r, c});
    return cells;
}

// Clockwise from the top left. In a single row or column some corners coincide, and each is kept
// once.
std::vector<GridCell> GridRect::CornerCells() const {
    std::vector<GridCell> corners;
    for (GridCell corner : {TopLeftCell(), TopRightCell(), BottomRightCell(), BottomLeftCell()})
        if (HasCell(corner))
            Lists::AddOnce(corners, corner);
    return corners;
}

// Goes side by side, not in reading order. A corner lies on two sides, and AddOnce keeps it from
// being listed twice.
std::vector<GridCell> GridRect::BoundCells() const {
    std::vector<GridCell> cells;
    for (const auto& side : {RowCells(0), RowCells(rowCount - 1), ColCells(0), ColCells(colCount - 1)})
        for (GridCell cell : side)
            if (HasCell(cell))
                Lists::AddOnce(cells, cell);
    return cells;
}

std::vector<GridNode> GridRect::Nodes() const {
    std::vector<GridNode> nodes;
    for (int r = row; r <= BottomRow(); ++r)
        for (int c = col; c <= RightCol(); ++c)
            nodes.push_back({r, c});
    return nodes;
}

std::vector<GridEdge> GridRect::Edges() const {
    std::vector<GridEdge> edges;
    for (int index = 0; index < HorizontalEdgeCount() + rowCount * (colCount + 1); ++index)
        edges.push_back(GetEdgeByIndex(index));
    return edges;
}

std::vector<GridEdge> GridRect::InnerEdges() const {
    std::vector<GridEdge> edges = Edges();
    std::erase_if(edges, [this](GridEdge edge) { return !HasInnerEdge(edge); });
    return edges;
}

std::vector<GridEdge> GridRect::BoundEdges() const {
    std::vector<GridEdge> edges;
    for (int c = col; c < RightCol(); ++c)
        edges.insert(edges.end(), {{row, c, false}, {BottomRow(), c, false}});
    for (int r = row; r < BottomRow(); ++r)
        edges.insert(edges.end(), {{r, col, true}, {r, RightCol(), true}});
    return edges;
}

std::string GridRect::ToString() const {
    return fmt::format("({},{};{}x{})", row, col, rowCount, colCount);
}

GridRectF::GridRectF(GridPoint point1, GridPoint point2)
    : GridRectF(std::min(point1.row, point2.row), std::min(point1.col, point2.col), std::abs(point1.row - point2.row),
                std::abs(point1.col - point2.col)) {}

bool GridRectF::HasPoint(GridPoint point) const {
    return M3Math::IsInRange(point.row, row, BottomRow()) && M3Math::IsInRange(point.col, col, RightCol());
}

// Cuts each of the four numbers toward zero by itself: row 0.6 with 1.6 rows becomes row 0 with 1
// row.
GridRectF::operator GridRect() const {
    return {static_cast<int>(row), static_cast<int>(col), static_cast<int>(rowCount), static_cast<int>(colCount)};
}

std::string GridRectF::ToString() const {
    return fmt::format("({};{};{}x{})", row, col, rowCount, colCount);
}

} // namespace tallowby::match3
