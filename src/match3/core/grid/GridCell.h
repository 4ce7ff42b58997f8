#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "match3/core/grid/GridDir.h"
#include "match3/core/grid/GridVector.h"

namespace tallowby::match3 {

// Positions on the board. Rows grow downward and columns to the right, and nothing here knows the board's bounds.

struct GridCell;
struct GridEdge;
struct GridNode;

/// A position in cell units: cell (r, c) covers the points from (r, c) to (r + 1, c + 1).
struct GridPoint {
    static const GridPoint ZERO;

    float row = 0;
    float col = 0;

    /// -1, 0 or 1, in reading order.
    static int CompareByRowCol(GridPoint a, GridPoint b);
    /// `t` is not clamped.
    static GridPoint Lerp(GridPoint a, GridPoint b, float t) { return a + (b - a) * t; }

    /// Truncates toward zero.
    explicit operator GridNode() const;
    std::string ToString() const;

    constexpr bool operator==(const GridPoint&) const = default;
    friend constexpr GridVectorF operator-(GridPoint a, GridPoint b) { return {a.row - b.row, a.col - b.col}; }
    friend constexpr GridPoint operator+(GridPoint p, GridVectorF v) {
        return {p.row + v.deltaRow, p.col + v.deltaCol};
    }
    friend constexpr GridPoint operator-(GridPoint p, GridVectorF v) { return p + -v; }
};

/// A corner between cells: node (r, c) is the top-left corner of cell (r, c).
struct GridNode {
    static const GridNode ZERO;

    int row = 0;
    int col = 0;

    constexpr GridNode LeftNode() const { return {row, col - 1}; }
    constexpr GridNode RightNode() const { return {row, col + 1}; }
    constexpr GridNode UpNode() const { return {row - 1, col}; }
    constexpr GridNode DownNode() const { return {row + 1, col}; }
    GridNode GetNextNode(GridDir dir) const { return *this + dir.Vector(); }
    constexpr bool IsNextTo(GridNode other) const { return (*this - other).ManhattanMagnitude() == 1; }

    GridEdge LeftEdge() const;
    GridEdge RightEdge() const;
    GridEdge UpEdge() const;
    GridEdge DownEdge() const;

    GridCell UpLeftCell() const;
    GridCell UpRightCell() const;
    GridCell DownLeftCell() const;
    GridCell DownRightCell() const;
    /// Throws unless `dir` is diagonal.
    GridCell GetAdjCell(GridDir dir) const;

    constexpr operator GridPoint() const { return {static_cast<float>(row), static_cast<float>(col)}; }
    std::string ToString() const;

    constexpr auto operator<=>(const GridNode&) const = default;
    friend constexpr GridVector operator-(GridNode a, GridNode b) { return {a.row - b.row, a.col - b.col}; }
    friend constexpr GridNode operator+(GridNode n, GridVector v) { return {n.row + v.deltaRow, n.col + v.deltaCol}; }
    friend constexpr GridNode operator-(GridNode n, GridVector v) { return n + -v; }
    friend constexpr GridPoint operator+(GridNode n, GridVectorF v) { return GridPoint(n) + v; }
    friend constexpr GridPoint operator-(GridNode n, GridVectorF v) { return GridPoint(n) - v; }
};

/// A cell's position. Cells compare in reading order.
struct GridCell {
    static const GridCell ZERO;

    int row = 0;
    int col = 0;

    /// The comparers give a difference, not only its sign.
    static int CompareByRowCol(GridCell a, GridCell b) { return a.row != b.row ? a.row - b.row : a.col - b.col; }
    static int CompareByColRow(GridCell a, GridCell b) { return a.col != b.col ? a.col - b.col : a.row - b.row; }
    /// Positive when `a` lies further along `dir` than `b`.
    static int CompareInDir(GridCell a, GridCell b, GridDir dir);

    constexpr bool IsEven() const { return (row + col) % 2 == 0; }
    constexpr GridPoint CenterPoint() const { return TopLeftNode() + GridVectorF(0.5f, 0.5f); }

    constexpr GridNode TopLeftNode() const { return {row, col}; }
    constexpr GridNode TopRightNode() const { return {row, col + 1}; }
    constexpr GridNode BottomLeftNode() const { return {row + 1, col}; }
    constexpr GridNode BottomRightNode() const { return {row + 1, col + 1}; }
    /// In reading order, like the other enumerations.
    std::array<GridNode, 4> EnumerateNodes() const;
    /// Throws unless `dir` is diagonal.
    GridNode GetNode(GridDir dir) const;
    bool HasNode(GridNode node) const;

    GridEdge LeftEdge() const;
    GridEdge RightEdge() const;
    GridEdge TopEdge() const;
    GridEdge BottomEdge() const;
    std::array<GridEdge, 4> EnumerateEdges() const;
    /// Throws unless `dir` is one of the main four.
    GridEdge GetEdge(GridDir dir) const;

    constexpr GridCell LeftCell() const { return {row, col - 1}; }
    constexpr GridCell RightCell() const { return {row, col + 1}; }
    constexpr GridCell UpCell() const { return {row - 1, col}; }
    constexpr GridCell DownCell() const { return {row + 1, col}; }
    constexpr GridCell UpLeftCell() const { return {row - 1, col - 1}; }
    constexpr GridCell UpRightCell() const { return {row - 1, col + 1}; }
    constexpr GridCell DownLeftCell() const { return {row + 1, col - 1}; }
    constexpr GridCell DownRightCell() const { return {row + 1, col + 1}; }
    std::array<GridCell, 4> EnumerateAdjCells() const;
    std::array<GridCell, 8> EnumerateAroundCells() const;
    GridCell GetAdjCell(GridDir dir) const { return *this + dir.Vector(); }
    /// Whether the two share a side.
    constexpr bool IsAdjTo(GridCell other) const { return (*this - other).ManhattanMagnitude() == 1; }
    /// The cell of this row (`HOR`) or this column (`VER`) that is nearest to `sourceCell`.
    GridCell GetAlignedCell(GridCell sourceCell, GridOrient alignOrient) const;

    std::string ToString() const;

    constexpr auto operator<=>(const GridCell&) const = default;
    friend constexpr GridVector operator-(GridCell a, GridCell b) { return {a.row - b.row, a.col - b.col}; }
    friend constexpr GridCell operator+(GridCell c, GridVector v) { return {c.row + v.deltaRow, c.col + v.deltaCol}; }
    friend constexpr GridCell operator-(GridCell c, GridVector v) { return c + -v; }
};

/// A side between two cells, named by its top or left node.
struct GridEdge {
    int row = 0;
    int col = 0;
    bool isVertical = false;

    constexpr GridEdge() = default;
    constexpr GridEdge(int topRow, int leftCol, bool vertical) : row(topRow), col(leftCol), isVertical(vertical) {}
    constexpr GridEdge(GridNode topLeftNode, bool vertical) : GridEdge(topLeftNode.row, topLeftNode.col, vertical) {}
    /// Between two neighbours, given in either order.
    GridEdge(GridNode node1, GridNode node2);
    GridEdge(GridCell adjCell1, GridCell adjCell2);

    GridOrient Orient() const { return isVertical ? GridOrient::VER : GridOrient::HOR; }
    GridPoint CenterPoint() const { return GridPoint::Lerp(Node1(), Node2(), 0.5f); }
    GridNode Node1() const { return {row, col}; }
    GridNode Node2() const { return isVertical ? Node1().DownNode() : Node1().RightNode(); }
    /// The left or upper cell.
    GridCell AdjCell1() const { return isVertical ? AdjCell2().LeftCell() : AdjCell2().UpCell(); }
    /// The right or lower cell.
    GridCell AdjCell2() const { return {row, col}; }
    GridEdge GetNextEdge(GridDir dir) const { return *this + dir.Vector(); }

    std::string ToString() const;

    constexpr auto operator<=>(const GridEdge&) const = default;
    friend GridVector operator-(GridEdge a, GridEdge b) { return a.Node1() - b.Node1(); }
    friend GridEdge operator+(GridEdge e, GridVector v) { return {e.Node1() + v, e.isVertical}; }
    friend GridEdge operator-(GridEdge e, GridVector v) { return e + -v; }
};

inline constexpr GridPoint GridPoint::ZERO{};
inline constexpr GridNode GridNode::ZERO{};
inline constexpr GridCell GridCell::ZERO{};

} // namespace tallowby::match3

template <>
struct std::hash<tallowby::match3::GridCell> {
    std::size_t operator()(tallowby::match3::GridCell cell) const {
        return static_cast<unsigned>(cell.row) ^ (static_cast<unsigned>(cell.col) << 6);
    }
};

template <>
struct std::hash<tallowby::match3::GridNode> {
    std::size_t operator()(tallowby::match3::GridNode node) const {
        return std::hash<tallowby::match3::GridCell>()(node.DownRightCell());
    }
};
