/*
 * Turns offsets between positions into one of nine directions, and looks up each direction's name,
 * step and angles. The id is the index into the table, so the table's order, the constants and the
 * arithmetic in Turned must agree. The FromTo overloads all end in the one that takes four floats,
 * which reads just the signs of the offset.
 */
#include "match3/core/grid/GridDir.h"

#include <stdexcept>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

namespace {

struct DirInfo {
    std::string_view name;
    GridVector vector;
    float degAngle;
    float radAngle;
};

// Angles grow counter-clockwise while rows grow downward, hence 270 for `DOWN`. `ZERO` has the
// same angle as `RIGHT`, so an angle alone cannot tell them apart.
constexpr std::array<DirInfo, 9> DIRS_BY_ID{{
    {"zero", {0, 0}, 0, 0},
    {"right", {0, 1}, 0, 0},
    {"down", {1, 0}, 270, 4.712389f},
    {"left", {0, -1}, 180, 3.141593f},
    {"up", {-1, 0}, 90, 1.570796f},
    {"downRight", {1, 1}, 315, 5.497787f},
    {"downLeft", {1, -1}, 225, 3.926991f},
    {"upLeft", {-1, -1}, 135, 2.356194f},
    {"upRight", {-1, 1}, 45, 0.7853982f},
}};

} // namespace

std::span<const GridOrient> GridOrient::EnumerateOrients(bool includeNone) {
    // `NONE` stands last so that the first two entries leave it out. The array is static because
    // the returned span outlives the call.
    static constexpr std::array ORIENTS{HOR, VER, NONE};
    return std::span(ORIENTS).first(includeNone ? 3 : 2);
}

std::string_view GridOrient::Name() const {
    constexpr std::array NAMES{"none", "hor", "ver"};
    return NAMES[_id];
}

// Lookups by `_id` are not checked, so a bad id has to be stopped here.
GridDir GridDir::FromId(int id) {
    if (!M3Math::IsInRange(id, ZERO._id, UP_RIGHT._id))
        throw std::invalid_argument("unknown dir id");
    return GridDir(id);
}

GridDir GridDir::FromTo(float fromRow, float fromCol, float toRow, float toCol) {
    // Indexed by row sign, then column sign, each plus 1: from (2, 2) to (5, 1) the signs are 1
    // and -1, so [2][0] gives `DOWN_LEFT`.
    constexpr GridDir BY_SIGNS[3][3] = {{UP_LEFT, UP, UP_RIGHT}, {LEFT, ZERO, RIGHT}, {DOWN_LEFT, DOWN, DOWN_RIGHT}};
    return BY_SIGNS[M3Math::Sign(toRow - fromRow) + 1][M3Math::Sign(toCol - fromCol) + 1];
}

GridDir GridDir::FromTo(GridCell from, GridCell to) {
    return FromTo(from.TopLeftNode(), to.TopLeftNode());
}
GridDir GridDir::FromTo(GridNode from, GridNode to) {
    // Without the conversion to GridPoint this overload would call itself.
    return FromTo(GridPoint(from), GridPoint(to));
}
GridDir GridDir::FromTo(GridPoint from, GridPoint to) {
    return FromTo(from.row, from.col, to.row, to.col);
}

GridDir GridDir::FromTo(GridCell from, GridEdge to) {
    if (from != to.AdjCell1() && from != to.AdjCell2())
        throw std::invalid_argument("cell and edge must be adjacent!");
    // The centres differ on one axis only: cell (2, 3) to its right edge is (2.5, 3.5) to (2.5,
    // 4), so `RIGHT`.
    return FromTo(from.CenterPoint(), to.CenterPoint());
}

GridDir GridDir::FromTo(GridEdge from, GridCell to) {
    return FromTo(to, from).BackDir();
}

GridDir GridDir::FromTo(GridCell from, GridNode to) {
    if (!from.HasNode(to))
        throw std::invalid_argument("cell and node must be adjacent!");
    return FromTo(from.CenterPoint(), GridPoint(to));
}

GridDir GridDir::FromTo(GridNode from, GridCell to) {
    return FromTo(to, from).BackDir();
}

GridDir GridDir::FromNearbyDirs(GridDir dir1, GridDir dir2) {
    // `ZERO` turns into itself, so a pair of them would pass the second test.
    if (dir1 == ZERO || (dir2 != dir1.Cw90Dir() && dir2 != dir1.Ccw90Dir()))
        throw std::invalid_argument("invalid directions!");
    return dir2 == dir1.Cw90Dir() ? dir1.Cw45Dir() : dir1.Ccw45Dir();
}

std::string_view GridDir::Name() const {
    return DIRS_BY_ID[_id].name;
}
GridVector GridDir::Vector() const {
    return DIRS_BY_ID[_id].vector;
}
GridOrient GridDir::Orient() const {
    return Vector().Orient();
}
float GridDir::DegAngle() const {
    return DIRS_BY_ID[_id].degAngle;
}
float GridDir::RadAngle() const {
    return DIRS_BY_ID[_id].radAngle;
}

} // namespace tallowby::match3
