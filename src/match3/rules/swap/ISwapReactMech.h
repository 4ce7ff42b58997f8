#pragma once

#include <vector>

#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

struct BoardCell;
class Tile;

/// A swap that the locks would allow, whether or not anything would come of it.
struct PossibleSwapInfo {
    BoardCell* fromCell;
    BoardCell* toCell;
    GridDir dir;
    Tile* leadTile;
    /// Null when the lead tile goes into an empty cell.
    Tile* slaveTile;
};

/// A rule that can make a swap stay.
class ISwapReactMech {
public:
    virtual ~ISwapReactMech() = default;
    /// Lower orders are asked first.
    virtual int SwapReactOrder() const = 0;
    /// The tile has just arrived in `fixedCell`. True keeps the swap.
    virtual bool ReactOnSwappedTile(Tile& swappedTile, BoardCell& fixedCell, Tile* otherTile) = 0;

    /// True when one of the swaps gets a reaction whatever the tiles' colours.
    virtual bool PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                          const std::vector<BoardCell*>& targetCells) = 0;
    virtual bool CheckHasAnyColorDependentSwapReactionOnField() const { return false; }
    virtual void CleanupAfterCheckHasAnySwapReactionOnField() {}
};

} // namespace tallowby::match3
