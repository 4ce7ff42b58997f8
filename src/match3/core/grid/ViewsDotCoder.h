#pragma once

#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/Lists.h"

namespace tallowby::match3 {

/// Helps views pick the outline and corner pieces of an area.
namespace ViewsDotCoder {

/// Which of the four cells around a node lie in the area: 1 up-left, 2 up-right, 4 down-left, 8 down-right.
template <class Cells>
int GetDotCodeInArea(const Cells& area, GridNode node) {
    const auto bit = [&](GridCell cell, int value) { return Lists::Contains(area, cell) ? value : 0; };
    return bit(node.UpLeftCell(), 1) + bit(node.UpRightCell(), 2) + bit(node.DownLeftCell(), 4) +
           bit(node.DownRightCell(), 8);
}

} // namespace ViewsDotCoder

} // namespace tallowby::match3
