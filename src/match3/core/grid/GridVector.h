/*
 * Gives whole and fractional grid displacements one set of arithmetic, length and direction
 * operations. The shared base takes the derived type as a parameter, so results come back as that
 * type. A whole vector turns into a fractional one implicitly, while the way back must be spelled
 * out because it drops the fraction.
 */
#pragma once

#include <string>

#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

/// What the whole and the fractional displacement have in common.
template <class Self, class T>
struct GridVectorOf {
    T deltaRow = 0;
    T deltaCol = 0;

    constexpr GridVectorOf() = default;
    constexpr GridVectorOf(T rows, T cols) : deltaRow(rows), deltaCol(cols) {}

    constexpr T ManhattanMagnitude() const { return M3Math::Abs(deltaRow) + M3Math::Abs(deltaCol); }
    // (-3,2) measures 3 here and 5 by `ManhattanMagnitude`.
    constexpr T ChessboardMagnitude() const { return M3Math::Max(M3Math::Abs(deltaRow), M3Math::Abs(deltaCol)); }
    float EuclideanMagnitude() const {
        return M3Math::Dist(static_cast<float>(deltaRow), static_cast<float>(deltaCol));
    }

    /// `NONE` for a zero or slanted vector.
    constexpr GridOrient Orient() const {
        // The two tests agree when both components are zero or neither is: (0,0) and (2,3) give
        // `NONE`, (0,3) gives `HOR`.
        if ((deltaRow == 0) == (deltaCol == 0))
            return GridOrient::NONE;
        return deltaRow == 0 ? GridOrient::HOR : GridOrient::VER;
    }

    /// The longer component alone; the column wins a tie.
    constexpr Self MaxProjectionVector() const {
        return M3Math::Abs(deltaRow) > M3Math::Abs(deltaCol) ? Self(deltaRow, 0) : Self(0, deltaCol);
    }

    /// Any row component decides, however small. For the dominant axis take `MaxProjectionVector` first.
    constexpr GridDir MainDir() const {
        // Rows grow downward, so (1,-5) is `DOWN` although its column part is longer.
        if (deltaRow != 0)
            return deltaRow > 0 ? GridDir::DOWN : GridDir::UP;
        if (deltaCol != 0)
            return deltaCol > 0 ? GridDir::RIGHT : GridDir::LEFT;
        return GridDir::ZERO;
    }

    friend constexpr bool operator==(Self a, Self b) { return a.deltaRow == b.deltaRow && a.deltaCol == b.deltaCol; }
    friend constexpr Self operator+(Self a, Self b) { return {a.deltaRow + b.deltaRow, a.deltaCol + b.deltaCol}; }
    friend constexpr Self operator-(Self a, Self b) { return {a.deltaRow - b.deltaRow, a.deltaCol - b.deltaCol}; }
    friend constexpr Self operator-(Self a) { return {-a.deltaRow, -a.deltaCol}; }
    friend constexpr Self operator*(Self a, T m) { return {a.deltaRow * m, a.deltaCol * m}; }
    friend constexpr Self operator*(T m, Self a) { return a * m; }
    // Whole components divide as integers, toward zero: (-3,5) / 2 gives (-1,2). A zero divisor is
    // undefined for them.
    friend constexpr Self operator/(Self a, T m) { return {a.deltaRow / m, a.deltaCol / m}; }
};

struct GridVector : GridVectorOf<GridVector, int> {
    static const GridVector ZERO;

    using GridVectorOf::GridVectorOf;

    std::string ToString() const;
};

struct GridVectorF : GridVectorOf<GridVectorF, float> {
    static const GridVectorF ZERO;

    using GridVectorOf::GridVectorOf;
    constexpr GridVectorF(GridVector v)
        : GridVectorOf(static_cast<float>(v.deltaRow), static_cast<float>(v.deltaCol)) {}

    /// Truncates toward zero.
    constexpr explicit operator GridVector() const { return {static_cast<int>(deltaRow), static_cast<int>(deltaCol)}; }
    std::string ToString() const;
};

// Defined out here because a constexpr object needs a complete type, which the struct is not yet
// inside its own body.
inline constexpr GridVector GridVector::ZERO{0, 0};
inline constexpr GridVectorF GridVectorF::ZERO{0, 0};

constexpr GridVectorF operator*(GridVector a, float m) {
    return GridVectorF(a) * m;
}
constexpr GridVectorF operator*(float m, GridVector a) {
    return GridVectorF(a) * m;
}
constexpr GridVectorF operator/(GridVector a, float m) {
    return GridVectorF(a) / m;
}

} // namespace tallowby::match3
