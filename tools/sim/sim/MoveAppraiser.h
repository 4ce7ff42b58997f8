#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "match3/core/grid/GridDir.h"
#include "sim/CellWorths.h"
#include "sim/ColorGrid.h"

namespace tallowby::match3 {
class BoostTile;
struct PossibleSwapInfo;
class Tile;
} // namespace tallowby::match3

namespace tallowby::sim {

/// Estimates what the moves on a board at rest bring at first sight, without their cascades. A move that the round
/// would take back or refuse is worth 0, and any other more.
class MoveAppraiser {
public:
    explicit MoveAppraiser(const match3::MechApi& api);

    int SwapWorth(const match3::PossibleSwapInfo& swap) const;
    int ComboWorth(const match3::PossibleSwapInfo& combo) const;
    int TapWorth(const match3::BoardCell& cell) const;

private:
    /// Of what the tile does on being swapped from one cell into the other.
    int ArrivalWorth(const match3::Tile& tile, const match3::BoardCell& from, match3::BoardCell& to,
                     const match3::Tile* otherTile) const;
    /// The tile that arrives in `to` is the one in `from`.
    int MatchWorth(int colorId, const match3::BoardCell& from, match3::BoardCell& to) const;
    int BlastWorth(const match3::BoostTile& booster, match3::GridCell pos) const;
    int ColorWorth(int colorId) const;
    int AreaWorth(match3::GridCell center, int rowRadius, int colRadius) const;
    /// Of clearing a tile of that colour from the cell: the cell's own worth and the blows to its neighbours.
    int ClearingWorth(match3::BoardCell& cell, int colorId) const;

    static constexpr int UNKNOWN = std::numeric_limits<int>::min();

    const match3::MechApi& _api;
    CellWorths _worths;
    ColorGrid _colors;
    /// Of the swaps of two tiles, by the cell on the left or above and whether the other is below it.
    mutable std::vector<int> _swapWorths;
    /// Of clearing every tile of a colour, by colour, as they are asked for.
    mutable std::vector<std::pair<int, int>> _colorWorths;
};

} // namespace tallowby::sim
