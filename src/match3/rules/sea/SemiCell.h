#pragma once

#include <string>

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

/// The position of half a cell in the sea zone: half row 0 is the upper half of board row 0, half row 1 its lower.
struct SemiCell {
    int dblRow = 0;
    int col = 0;

    static SemiCell FromParentGridCell(GridCell parentCell, bool isBottomSemiCell) {
        return {2 * parentCell.row + isBottomSemiCell, parentCell.col};
    }

    float Row() const { return static_cast<float>(dblRow) * 0.5f; }
    GridPoint CenterPoint() const { return {Row() + 0.25f, static_cast<float>(col) + 0.5f}; }
    bool IsBottomSemiCell() const { return dblRow % 2 == 1; }
    std::string ToString() const;

    bool operator==(const SemiCell&) const = default;
};

} // namespace tallowby::match3
