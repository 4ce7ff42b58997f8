#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tallowby::match3 {

struct GridCell;
struct GridEdge;
struct GridNode;
struct GridPoint;
struct GridVector;

/// Horizontal, vertical or neither.
class GridOrient {
public:
    static const GridOrient NONE, HOR, VER;

    constexpr GridOrient() = default;
    /// Anything but 1 and 2 is `NONE`.
    static constexpr GridOrient FromId(int id) { return GridOrient(id == 1 || id == 2 ? id : 0); }
    /// Of the line through two cells, nodes or points; `NONE` when it is slanted or they are the same.
    template <class Position>
    static constexpr GridOrient From(Position a, Position b) {
        return (b - a).Orient();
    }
    static std::span<const GridOrient> EnumerateOrients(bool includeNone);

    constexpr int Id() const { return _id; }
    constexpr int RowCoef() const { return _id == 2; }
    constexpr int ColCoef() const { return _id == 1; }
    constexpr GridOrient OrthoOrient() const { return FromId(3 - _id); }
    std::string_view Name() const;

    constexpr bool operator==(const GridOrient&) const = default;

private:
    constexpr explicit GridOrient(int id) : _id(id) {}

    int _id = 0;
};

inline constexpr GridOrient GridOrient::NONE{0};
inline constexpr GridOrient GridOrient::HOR{1};
inline constexpr GridOrient GridOrient::VER{2};

/// One of the eight directions on the board, or `ZERO`. Turns and angles are as seen on the screen: counter-clockwise
/// from `RIGHT`, so that `UP` is at 90 degrees although its row step is -1.
class GridDir {
public:
    static const GridDir ZERO, RIGHT, DOWN, LEFT, UP, DOWN_RIGHT, DOWN_LEFT, UP_LEFT, UP_RIGHT;
    static const std::array<GridDir, 4> MAIN_4_DIRS, DIAG_4_DIRS;
    /// Clockwise from `RIGHT`.
    static const std::array<GridDir, 8> ALL_8_DIRS;

    constexpr GridDir() = default;
    static GridDir FromId(int id);

    /// The direction with the signs of the offset, whatever its size.
    static GridDir FromTo(float fromRow, float fromCol, float toRow, float toCol);
    static GridDir FromTo(GridCell from, GridCell to);
    static GridDir FromTo(GridNode from, GridNode to);
    static GridDir FromTo(GridPoint from, GridPoint to);
    /// These four throw unless the two touch.
    static GridDir FromTo(GridCell from, GridEdge to);
    static GridDir FromTo(GridEdge from, GridCell to);
    static GridDir FromTo(GridCell from, GridNode to);
    static GridDir FromTo(GridNode from, GridCell to);
    /// Halfway between two directions that are 90 degrees apart; throws for any other pair.
    static GridDir FromNearbyDirs(GridDir dir1, GridDir dir2);

    constexpr int Id() const { return _id; }
    std::string_view Name() const;
    /// The unit step.
    GridVector Vector() const;
    constexpr bool IsMain() const { return 1 <= _id && _id <= 4; }
    constexpr bool IsDiagonal() const { return _id > 4; }
    GridOrient Orient() const;
    float DegAngle() const;
    float RadAngle() const;

    constexpr GridDir Cw45Dir() const { return Turned(1); }
    constexpr GridDir Cw90Dir() const { return Turned(2); }
    constexpr GridDir BackDir() const { return Turned(4); }
    constexpr GridDir Ccw90Dir() const { return Turned(6); }
    constexpr GridDir Ccw45Dir() const { return Turned(7); }

    constexpr bool operator==(const GridDir&) const = default;

private:
    constexpr explicit GridDir(int id) : _id(id) {}
    constexpr GridDir Turned(int clockwiseEighths) const;

    int _id = 0;
};

inline constexpr GridDir GridDir::ZERO{0};
inline constexpr GridDir GridDir::RIGHT{1};
inline constexpr GridDir GridDir::DOWN{2};
inline constexpr GridDir GridDir::LEFT{3};
inline constexpr GridDir GridDir::UP{4};
inline constexpr GridDir GridDir::DOWN_RIGHT{5};
inline constexpr GridDir GridDir::DOWN_LEFT{6};
inline constexpr GridDir GridDir::UP_LEFT{7};
inline constexpr GridDir GridDir::UP_RIGHT{8};
inline constexpr std::array<GridDir, 4> GridDir::MAIN_4_DIRS{RIGHT, DOWN, LEFT, UP};
inline constexpr std::array<GridDir, 4> GridDir::DIAG_4_DIRS{DOWN_RIGHT, DOWN_LEFT, UP_LEFT, UP_RIGHT};
inline constexpr std::array<GridDir, 8> GridDir::ALL_8_DIRS{RIGHT, DOWN_RIGHT, DOWN, DOWN_LEFT,
                                                            LEFT,  UP_LEFT,    UP,   UP_RIGHT};

constexpr GridDir GridDir::Turned(int clockwiseEighths) const {
    if (_id == 0)
        return *this;
    const int place = IsMain() ? 2 * (_id - RIGHT._id) : 2 * (_id - DOWN_RIGHT._id) + 1;
    return ALL_8_DIRS[(place + clockwiseEighths) % 8];
}

/// The neighbour of a cell that links its sides as `rightCell`, `downCell`, `leftCell` and `upCell`: null at the
/// edge, and the cell itself for any direction but those four.
template <class Cell>
Cell* AdjCellOf(Cell& cell, GridDir dir) {
    switch (dir.Id()) {
    case GridDir::RIGHT.Id(): return cell.rightCell;
    case GridDir::DOWN.Id(): return cell.downCell;
    case GridDir::LEFT.Id(): return cell.leftCell;
    case GridDir::UP.Id(): return cell.upCell;
    default: return &cell;
    }
}

} // namespace tallowby::match3
