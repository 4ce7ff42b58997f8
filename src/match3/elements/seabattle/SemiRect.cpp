/*
 * Builds the lists, the intersection and the text of a `SemiRect`. All but the text are worked out
 * by `GridRect` on the doubled numbers and converted back one by one, so their order and edge
 * cases are those of `GridRect`.
 */
#include "match3/elements/seabattle/SemiRect.h"

#include <algorithm>

#include <fmt/format.h>

namespace tallowby::match3 {

namespace {

template <class Semi, class Position>
std::vector<Semi> Halved(const std::vector<Position>& doubled) {
    // Sized in advance, because `transform` writes over existing elements and does not append.
    std::vector<Semi> result(doubled.size());
    std::ranges::transform(doubled, result.begin(), Semi::FromDoubled);
    return result;
}

} // namespace

std::optional<SemiRect> SemiRect::GetSemiIntersection(SemiRect other) const {
    const auto common = Doubled().GetIntersection(other.Doubled());
    return common ? std::optional(FromDoubled(*common)) : std::nullopt;
}

std::vector<SemiCell> SemiRect::SemiCells() const {
    return Halved<SemiCell>(Doubled().Cells());
}

std::vector<SemiCell> SemiRect::CornerSemiCells() const {
    return Halved<SemiCell>(Doubled().CornerCells());
}

std::vector<SemiCell> SemiRect::BoundSemiCells() const {
    return Halved<SemiCell>(Doubled().BoundCells());
}

std::vector<SemiNode> SemiRect::SemiNodes() const {
    return Halved<SemiNode>(Doubled().Nodes());
}

// Rows are printed in board units: half row 3, column 2, size 3 by 3 gives (1.5;2;1.5x3).
std::string SemiRect::ToString() const {
    return fmt::format("({:.1f};{};{:.1f}x{})", Row(), col, RowCount(), colCount);
}

} // namespace tallowby::match3
