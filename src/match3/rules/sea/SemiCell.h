#pragma once

#include <array>
#include <string>

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

// Positions in the sea zone, which is laid out in half rows: half row 0 is the upper half of board row 0, half row 1
// its lower. A step up or down is one half row. `Doubled` gives the same numbers as a position on a plain grid.

/// Truncates toward zero.
constexpr int ToDblRow(float row) {
    return static_cast<int>(row + row);
}

constexpr float FromDblRow(int dblRow) {
    return static_cast<float>(dblRow) * 0.5f;
}

/// A displacement. Its magnitudes count a half row as much as a column.
struct SemiVector {
    int dblDeltaRow = 0;
    int deltaCol = 0;

    static constexpr SemiVector FromDoubled(GridVector v) { return {v.deltaRow, v.deltaCol}; }
    constexpr GridVector Doubled() const { return {dblDeltaRow, deltaCol}; }
    constexpr explicit operator GridVectorF() const { return {DeltaRow(), static_cast<float>(deltaCol)}; }

    constexpr float DeltaRow() const { return FromDblRow(dblDeltaRow); }
    int SemiManhattanMagnitude() const { return Doubled().ManhattanMagnitude(); }
    int SemiChessboardMagnitude() const { return Doubled().ChessboardMagnitude(); }
    float SemiEuclideanMagnitude() const { return Doubled().EuclideanMagnitude(); }
    GridOrient Orient() const { return Doubled().Orient(); }
    SemiVector MaxProjectionSemiVector() const { return FromDoubled(Doubled().MaxProjectionVector()); }
    GridDir MainDir() const { return Doubled().MainDir(); }
    std::string ToString() const;

    bool operator==(const SemiVector&) const = default;
    friend SemiVector operator+(SemiVector a, SemiVector b) { return FromDoubled(a.Doubled() + b.Doubled()); }
    friend SemiVector operator-(SemiVector a, SemiVector b) { return FromDoubled(a.Doubled() - b.Doubled()); }
    friend SemiVector operator-(SemiVector a) { return FromDoubled(-a.Doubled()); }
    friend SemiVector operator*(SemiVector a, int m) { return FromDoubled(a.Doubled() * m); }
    friend SemiVector operator*(int m, SemiVector a) { return a * m; }
    friend SemiVector operator/(SemiVector a, int m) { return FromDoubled(a.Doubled() / m); }
    friend GridVectorF operator*(SemiVector a, float m) { return GridVectorF(a) * m; }
    friend GridVectorF operator*(float m, SemiVector a) { return a * m; }
    friend GridVectorF operator/(SemiVector a, float m) { return GridVectorF(a) / m; }
};

struct SemiCell;

/// A corner between half cells.
struct SemiNode {
    int dblRow = 0;
    int col = 0;

    static constexpr SemiNode FromDoubled(GridNode node) { return {node.row, node.col}; }
    constexpr GridNode Doubled() const { return {dblRow, col}; }
    constexpr explicit operator GridPoint() const { return {Row(), static_cast<float>(col)}; }

    constexpr float Row() const { return FromDblRow(dblRow); }
    SemiNode GetNextSemiNode(GridDir dir) const { return FromDoubled(Doubled().GetNextNode(dir)); }
    bool IsNextTo(SemiNode other) const { return Doubled().IsNextTo(other.Doubled()); }
    /// Throws unless `dir` is diagonal.
    SemiCell GetAdjSemiCell(GridDir dir) const;
    std::string ToString() const;

    bool operator==(const SemiNode&) const = default;
    friend SemiVector operator-(SemiNode a, SemiNode b) { return SemiVector::FromDoubled(a.Doubled() - b.Doubled()); }
    friend SemiNode operator+(SemiNode n, SemiVector v) { return FromDoubled(n.Doubled() + v.Doubled()); }
    friend SemiNode operator-(SemiNode n, SemiVector v) { return n + -v; }
    friend GridPoint operator+(SemiNode n, GridVectorF v) { return GridPoint(n) + v; }
    friend GridPoint operator-(SemiNode n, GridVectorF v) { return GridPoint(n) - v; }
};

/// The position of half a cell. They compare in reading order.
struct SemiCell {
    int dblRow = 0;
    int col = 0;

    static constexpr SemiCell FromDoubled(GridCell cell) { return {cell.row, cell.col}; }
    static constexpr SemiCell FromRow(float row, int col) { return {ToDblRow(row), col}; }
    static constexpr SemiCell FromParentGridCell(GridCell parentCell, bool isBottomSemiCell) {
        return {2 * parentCell.row + isBottomSemiCell, parentCell.col};
    }
    constexpr GridCell Doubled() const { return {dblRow, col}; }

    static GridDir GetDirFromTo(SemiCell from, SemiCell to) { return GridDir::FromTo(from.Doubled(), to.Doubled()); }
    /// Positive when `a` lies further along `dir` than `b`.
    static int CompareInDir(SemiCell a, SemiCell b, GridDir dir) {
        return GridCell::CompareInDir(a.Doubled(), b.Doubled(), dir);
    }

    float Row() const { return FromDblRow(dblRow); }
    GridPoint CenterPoint() const { return {Row() + 0.25f, static_cast<float>(col) + 0.5f}; }
    GridCell ParentCell() const { return {dblRow / 2, col}; }
    bool IsBottomSemiCell() const { return dblRow % 2 == 1; }
    bool IsSemiEven() const { return Doubled().IsEven(); }

    /// Throws unless `dir` is diagonal.
    SemiNode GetSemiNode(GridDir dir) const { return SemiNode::FromDoubled(Doubled().GetNode(dir)); }
    bool HasSemiNode(SemiNode node) const { return Doubled().HasNode(node.Doubled()); }
    SemiCell GetAdjSemiCell(GridDir dir) const { return FromDoubled(Doubled().GetAdjCell(dir)); }
    bool IsAdjTo(SemiCell other) const { return Doubled().IsAdjTo(other.Doubled()); }
    /// The cell of this half row (`HOR`) or this column (`VER`) that is nearest to `sourceCell`.
    SemiCell GetAlignedSemiCell(SemiCell sourceCell, GridOrient alignOrient) const {
        return FromDoubled(Doubled().GetAlignedCell(sourceCell.Doubled(), alignOrient));
    }
    /// All three in reading order.
    std::array<SemiNode, 4> EnumerateSemiNodes() const;
    std::array<SemiCell, 4> EnumerateAdjSemiCells() const;
    std::array<SemiCell, 8> EnumerateAroundSemiCells() const;
    std::string ToString() const;

    auto operator<=>(const SemiCell&) const = default;
    friend SemiVector operator-(SemiCell a, SemiCell b) { return SemiVector::FromDoubled(a.Doubled() - b.Doubled()); }
    friend SemiCell operator+(SemiCell c, SemiVector v) { return FromDoubled(c.Doubled() + v.Doubled()); }
    friend SemiCell operator-(SemiCell c, SemiVector v) { return c + -v; }
};

} // namespace tallowby::match3
