#pragma once

#include <vector>

#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

struct BoardCell;

enum class TurnHintType { SmallMatch, BoostMatch, Combo };

/// A swipe worth suggesting.
struct TurnHint {
    /// Negative when `a` is the better hint.
    static int CompareByRating(const TurnHint& a, const TurnHint& b) { return b.rating - a.rating; }

    TurnHintType type;
    BoardCell* swapFromCell;
    GridDir swapDir;
    int rating;
};

struct TurnHintDetails {
    BoardCell* swapFromCell = nullptr;
    BoardCell* swapToCell = nullptr;
    GridDir swapDir;
    /// The cells of the match or combo that the swipe makes.
    std::vector<BoardCell*> formCells;
};

} // namespace tallowby::match3
