/*
 * Describes an area in half rows and whole columns, so that positions between board rows stay
 * integers and compare exactly. Most questions go out through `Doubled()` to `GridRect`, which
 * takes a half row for a row, and positions come back through `FromDoubled`. The float accessors
 * and `GridRectF` speak in board rows instead, and the two scales must not be mixed.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match3/core/grid/GridRect.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

/// A rectangle of half cells. It behaves as the `GridRect` of the same four numbers does.
struct SemiRect {
    // Twice the board row of the top edge: 3 stands for 1.5, the lower half of board row 1.
    int dblRow = 0;
    int col = 0;
    int dblRowCount = 0;
    int colCount = 0;

    // Takes the rows as half rows already, while `FromGridRect` doubles them: a row of 1 and a
    // count of 3 stay 1 and 3 here, and become 2 and 6 there.
    static constexpr SemiRect FromDoubled(GridRect r) { return {r.row, r.col, r.rowCount, r.colCount}; }
    static constexpr SemiRect FromGridRect(GridRect r) { return {2 * r.row, r.col, 2 * r.rowCount, r.colCount}; }
    // The bottom and right borders lie just outside: 1, 2, 2.5, 5 gives half row 2, column 2,
    // three half rows and three columns.
    static constexpr SemiRect FromBorders(float topRow, int leftCol, float bottomRow, int rightCol) {
        return {ToDblRow(topRow), leftCol, ToDblRow(bottomRow - topRow), rightCol - leftCol};
    }
    /// The smallest that holds both half cells, or both nodes.
    template <class Position>
    static SemiRect Around(Position a, Position b) {
        return FromDoubled(GridRect(a.Doubled(), b.Doubled()));
    }
    constexpr GridRect Doubled() const { return {dblRow, col, dblRowCount, colCount}; }
    // Explicit, since its rows are half the size of those in `Doubled()`.
    explicit operator GridRectF() const {
        return {Row(), static_cast<float>(col), RowCount(), static_cast<float>(colCount)};
    }

    // In board rows and columns.
    float Row() const { return FromDblRow(dblRow); }
    float RowCount() const { return FromDblRow(dblRowCount); }
    float BottomRow() const { return Row() + RowCount(); }
    int RightCol() const { return col + colCount; }
    GridPoint CenterPoint() const { return GridRectF(*this).CenterPoint(); }

    int SemiCellCount() const { return dblRowCount * colCount; }
    SemiCell FirstSemiCell() const { return {dblRow, col}; }
    SemiCell LastSemiCell() const { return SemiCell::FromDoubled(Doubled().LastCell()); }
    SemiCell CenterSemiCell() const { return SemiCell::FromDoubled(Doubled().CenterCell()); }
    SemiCell GetSemiCellByIndex(int index) const { return SemiCell::FromDoubled(Doubled().GetCellByIndex(index)); }
    // Means something only for a half cell inside, so `FindSeaCell` asks `HasSemiCell` first.
    int IndexOfSemiCell(SemiCell cell) const { return Doubled().IndexOfCell(cell.Doubled()); }
    SemiCell GetNearestInnerSemiCell(SemiCell cell) const {
        return SemiCell::FromDoubled(Doubled().GetNearestInnerCell(cell.Doubled()));
    }
    SemiCell GetOppositeCornerSemiCell(SemiCell corner) const {
        return SemiCell::FromDoubled(Doubled().GetOppositeCornerCell(corner.Doubled()));
    }

    bool HasSemiCell(SemiCell cell) const { return Doubled().HasCell(cell.Doubled()); }
    bool HasSemiNode(SemiNode node) const { return Doubled().HasNode(node.Doubled()); }
    bool HasCornerSemiCell(SemiCell cell) const { return Doubled().HasCornerCell(cell.Doubled()); }
    bool HasBoundSemiCell(SemiCell cell) const { return Doubled().HasBoundCell(cell.Doubled()); }
    bool Intersects(SemiRect other) const { return Doubled().Intersects(other.Doubled()); }
    std::optional<SemiRect> GetSemiIntersection(SemiRect other) const;

    std::vector<SemiCell> SemiCells() const;
    std::vector<SemiCell> CornerSemiCells() const;
    std::vector<SemiCell> BoundSemiCells() const;
    std::vector<SemiNode> SemiNodes() const;
    std::string ToString() const;

    bool operator==(const SemiRect&) const = default;
    // The shift between the top-left half cells; the sizes play no part.
    friend SemiVector operator-(SemiRect a, SemiRect b) { return a.FirstSemiCell() - b.FirstSemiCell(); }
    friend SemiRect operator+(SemiRect r, SemiVector v) { return FromDoubled(r.Doubled() + v.Doubled()); }
    friend SemiRect operator-(SemiRect r, SemiVector v) { return r + -v; }
};

} // namespace tallowby::match3
