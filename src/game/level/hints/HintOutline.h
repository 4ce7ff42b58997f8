#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"

namespace tallowby::game {

/// The outline of a group of cells, as corners and the straight runs between them.
struct HintOutline {
    struct Corner {
        match3::GridNode node;
        /// The way to the one cell around the node that differs from the other three.
        match3::GridDir inside;
    };
    struct Run {
        /// Its left or top end.
        match3::GridNode start;
        bool horizontal;
        /// In cell edges.
        int length;
    };

    /// There must be at least one cell.
    explicit HintOutline(const std::vector<match3::GridCell>& cells);

    std::vector<Corner> corners;
    std::vector<Run> runs;
};

} // namespace tallowby::game
