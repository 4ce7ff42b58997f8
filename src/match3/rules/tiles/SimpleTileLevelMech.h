/*
 * Holds the level's simple tiles in two forms: the block as stored, with cell indices, and the
 * imported data with grid positions that the game rules read.
 */
#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "simple-tile" block.
struct SimpleTileMechBlockDataV1 : IBlockData {
    struct Tile {
        int cellIndex;
        int colorId;
    };

    // An empty block asks for no particular version, so it does not raise the requirement of a
    // level without simple tiles.
    int GetMinRequiredVersion() const override { return tiles.empty() && noTiles.empty() ? 0 : 1; }
    void Read(const JsonRecord& record) override;

    std::vector<Tile> tiles;
    std::vector<int> noTiles;
};

struct SimpleTileLevelMech : BaseLevelMech {
    using BlockData = SimpleTileMechBlockDataV1;

    struct Tile {
        GridCell pos;
        /// 0 leaves the colour to the painter.
        int colorId;
    };

    void Import(const BaseLevelImporter& importer) override;

    std::vector<Tile> tiles;
    /// Cells that start empty.
    std::vector<GridCell> noTilePoses;
};

} // namespace tallowby::match3
