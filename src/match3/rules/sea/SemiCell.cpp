/*
 * Carries out the half-row operations by handing them to the plain grid types and wrapping the
 * results again, so neighbours and corners follow the grid's own rules and order.
 */
#include "match3/rules/sea/SemiCell.h"

#include <algorithm>

#include <fmt/format.h>

namespace tallowby::match3 {

namespace {

// Rows print in board units: half row 5 in column 3 becomes (2.5;3).
std::string Format(float row, int col) {
    return fmt::format("({:.1f};{})", row, col);
}

// No number is halved: `FromDoubled` keeps the row as a count of half rows and changes only the
// type. The order of the elements is kept.
template <class Semi, class Position, std::size_t COUNT>
std::array<Semi, COUNT> Halved(const std::array<Position, COUNT>& doubled) {
    std::array<Semi, COUNT> result;
    std::ranges::transform(doubled, result.begin(), Semi::FromDoubled);
    return result;
}

} // namespace

std::string SemiVector::ToString() const {
    return Format(DeltaRow(), deltaCol);
}

SemiCell SemiNode::GetAdjSemiCell(GridDir dir) const {
    return SemiCell::FromDoubled(Doubled().GetAdjCell(dir));
}

std::string SemiNode::ToString() const {
    return Format(Row(), col);
}

std::array<SemiNode, 4> SemiCell::EnumerateSemiNodes() const {
    return Halved<SemiNode>(Doubled().EnumerateNodes());
}

std::array<SemiCell, 4> SemiCell::EnumerateAdjSemiCells() const {
    return Halved<SemiCell>(Doubled().EnumerateAdjCells());
}

std::array<SemiCell, 8> SemiCell::EnumerateAroundSemiCells() const {
    return Halved<SemiCell>(Doubled().EnumerateAroundCells());
}

std::string SemiCell::ToString() const {
    return Format(Row(), col);
}

} // namespace tallowby::match3
