#pragma once

#include <cstddef>
#include <vector>

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

class Tile;

/// The shape of a match. A higher value wins over a lower one.
enum class MatchType { Undefined, Row3, Square, Row4, ShapeT, ShapeL, Row5 };

/// The colour that a cell can lend to a match just now, or 0.
inline int MatchableColorAt(const BoardCell* cell) {
    const Tile* tile = cell && cell->isEnabled && cell->matchingLockCount == 0 ? cell->fixedTile : nullptr;
    return tile && tile->hasColor && tile->colorLockCount == 0 ? tile->colorId : 0;
}

/// Finds the match around one cell and keeps the result. One record serves every detection.
class MatchDetectionData {
public:
    /// The origin must hold a tile. After a swap only the shapes through the origin count; an automatic detection
    /// also takes in the shapes that touch those, twice over, since tiles that land make no single focus.
    void DetectMatches(BoardCell& origin, bool automatic);
    /// Room for that many cells in each list.
    void Reserve(std::size_t cellCount);
    /// The cells beside the matched ones, enabled or not.
    const std::vector<BoardCell*>& GetAdjacentCells();

    BoardCell* originCell = nullptr;
    int colorId = 0;
    /// The matched cells, the origin among them, in the order in which they are hit.
    std::vector<BoardCell*> involvedCells;
    bool isAutoMatch = false;
    MatchType detectedType = MatchType::Undefined;
    /// `NONE` unless the match is a line.
    GridOrient detectedOrient;

private:
    /// Adds the cells of every shape around the centre, but not the centre, and raises the detected type.
    void DetectAround(const BoardCell& center, std::vector<BoardCell*>& output);
    void DetectAroundSeedCells();

    std::vector<BoardCell*> _seedCells;
    std::vector<BoardCell*> _adjCells;
};

} // namespace tallowby::match3
