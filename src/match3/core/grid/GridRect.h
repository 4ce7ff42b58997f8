#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

/// What the rectangle of cells and the fractional rectangle have in common.
template <class Self, class T, class Vector>
struct GridRectOf {
    T row = 0;
    T col = 0;
    T rowCount = 0;
    T colCount = 0;

    constexpr GridRectOf() = default;
    constexpr GridRectOf(T topRow, T leftCol, T rows, T cols)
        : row(topRow), col(leftCol), rowCount(rows), colCount(cols) {}

    static constexpr Self FromBorders(T topRow, T leftCol, T bottomRow, T rightCol) {
        return {topRow, leftCol, bottomRow - topRow, rightCol - leftCol};
    }

    /// The borders are the lines around the rectangle: the last row of cells is `BottomRow() - 1`.
    constexpr T TopRow() const { return row; }
    constexpr T BottomRow() const { return row + rowCount; }
    constexpr T LeftCol() const { return col; }
    constexpr T RightCol() const { return col + colCount; }

    constexpr GridPoint CenterPoint() const {
        return {static_cast<float>(row) + static_cast<float>(rowCount) * 0.5f,
                static_cast<float>(col) + static_cast<float>(colCount) * 0.5f};
    }

    /// Touching is not intersecting.
    constexpr bool Intersects(Self other) const {
        return col < other.RightCol() && other.col < RightCol() && row < other.BottomRow() && other.row < BottomRow();
    }

    /// Rectangles that only touch give an empty one.
    constexpr std::optional<Self> GetIntersection(Self other) const {
        const Self common =
            FromBorders(M3Math::Max(row, other.row), M3Math::Max(col, other.col),
                        M3Math::Min(BottomRow(), other.BottomRow()), M3Math::Min(RightCol(), other.RightCol()));
        return common.rowCount < 0 || common.colCount < 0 ? std::nullopt : std::optional(common);
    }

    friend constexpr bool operator==(Self a, Self b) {
        return a.row == b.row && a.col == b.col && a.rowCount == b.rowCount && a.colCount == b.colCount;
    }
    friend constexpr Vector operator-(Self a, Self b) { return {a.row - b.row, a.col - b.col}; }
    friend constexpr Self operator+(Self r, Vector v) {
        return {r.row + v.deltaRow, r.col + v.deltaCol, r.rowCount, r.colCount};
    }
    friend constexpr Self operator-(Self r, Vector v) { return r + -v; }
};

/// A rectangle of cells. One with a zero count has no cells but still has nodes.
struct GridRect : GridRectOf<GridRect, int, GridVector> {
    static const GridRect ZERO;

    using GridRectOf::GridRectOf;
    GridRect(GridNode topLeftNode, int rows, int cols) : GridRect(topLeftNode.row, topLeftNode.col, rows, cols) {}
    GridRect(GridCell topLeftCell, int rows, int cols) : GridRect(topLeftCell.row, topLeftCell.col, rows, cols) {}
    /// The smallest rectangle that holds what is given.
    GridRect(GridNode node1, GridNode node2);
    GridRect(GridCell cell1, GridCell cell2);
    GridRect(GridEdge edge, GridNode node);
    GridRect(GridCell cell) : GridRect(cell, 1, 1) {}
    GridRect(GridNode node) : GridRect(node, 0, 0) {}
    GridRect(GridEdge edge) : GridRect(edge.Node1(), edge.Node2()) {}

    int CellCount() const { return rowCount * colCount; }

    GridNode TopLeftNode() const { return {row, col}; }
    GridNode TopRightNode() const { return {row, RightCol()}; }
    GridNode BottomLeftNode() const { return {BottomRow(), col}; }
    GridNode BottomRightNode() const { return {BottomRow(), RightCol()}; }
    GridCell TopLeftCell() const { return {row, col}; }
    GridCell TopRightCell() const { return {row, RightCol() - 1}; }
    GridCell BottomLeftCell() const { return {BottomRow() - 1, col}; }
    GridCell BottomRightCell() const { return {BottomRow() - 1, RightCol() - 1}; }
    GridCell FirstCell() const { return TopLeftCell(); }
    GridCell LastCell() const { return BottomRightCell(); }
    /// Of two middle cells, the lower or the right one.
    GridCell CenterCell() const { return {row + rowCount / 2, col + colCount / 2}; }

    bool HasCell(GridCell cell) const {
        return row <= cell.row && cell.row < BottomRow() && col <= cell.col && cell.col < RightCol();
    }
    bool HasNode(GridNode node) const;
    bool HasEdge(GridEdge edge) const { return HasNode(edge.Node1()) && HasNode(edge.Node2()); }
    bool HasInnerEdge(GridEdge edge) const { return HasCell(edge.AdjCell1()) && HasCell(edge.AdjCell2()); }
    bool HasBoundEdge(GridEdge edge) const { return HasCell(edge.AdjCell1()) != HasCell(edge.AdjCell2()); }
    bool HasCornerCell(GridCell cell) const;
    bool HasBoundCell(GridCell cell) const;
    GridCell GetNearestInnerCell(GridCell sourceCell) const;
    /// (0, 0) for a cell that is no corner.
    GridCell GetOppositeCornerCell(GridCell cornerCell) const;

    /// Cells are numbered row by row. Neither of the two checks bounds.
    GridCell GetCellByIndex(int index) const { return {row + index / colCount, col + index % colCount}; }
    int IndexOfCell(GridCell cell) const { return (cell.row - row) * colCount + (cell.col - col); }
    /// Horizontal edges are numbered first, row by row, then the vertical ones, column by column.
    GridEdge GetEdgeByIndex(int index) const;
    int IndexOfEdge(GridEdge edge) const;

    std::vector<GridCell> Cells() const;
    std::vector<GridCell> RowCells(int localRow) const { return GridRect(row + localRow, col, 1, colCount).Cells(); }
    std::vector<GridCell> ColCells(int localCol) const { return GridRect(row, col + localCol, rowCount, 1).Cells(); }
    /// Each distinct corner once, clockwise from the top left.
    std::vector<GridCell> CornerCells() const;
    /// Each outline cell once: top row, bottom row, left column, right column.
    std::vector<GridCell> BoundCells() const;
    std::vector<GridNode> Nodes() const;
    std::vector<GridEdge> Edges() const;
    std::vector<GridEdge> InnerEdges() const;
    /// Top and bottom edge of each column, then left and right edge of each row.
    std::vector<GridEdge> BoundEdges() const;

    std::string ToString() const;

private:
    int HorizontalEdgeCount() const { return colCount * (rowCount + 1); }
};

struct GridRectF : GridRectOf<GridRectF, float, GridVectorF> {
    static const GridRectF ZERO;

    using GridRectOf::GridRectOf;
    GridRectF(GridPoint topLeftPoint, float rows, float cols)
        : GridRectF(topLeftPoint.row, topLeftPoint.col, rows, cols) {}
    /// From opposite corners.
    GridRectF(GridPoint point1, GridPoint point2);
    GridRectF(GridRect rect)
        : GridRectF(GridPoint(rect.TopLeftNode()), static_cast<float>(rect.rowCount),
                    static_cast<float>(rect.colCount)) {}

    GridPoint TopLeftPoint() const { return {row, col}; }
    GridPoint TopRightPoint() const { return {row, RightCol()}; }
    GridPoint BottomLeftPoint() const { return {BottomRow(), col}; }
    GridPoint BottomRightPoint() const { return {BottomRow(), RightCol()}; }
    /// The outline counts as inside.
    bool HasPoint(GridPoint point) const;

    /// Truncates each field toward zero.
    explicit operator GridRect() const;
    std::string ToString() const;
};

inline constexpr GridRect GridRect::ZERO{0, 0, 0, 0};
inline constexpr GridRectF GridRectF::ZERO{0, 0, 0, 0};

} // namespace tallowby::match3
