/*
 * Holds a level's boosters in two stages: as the file's block gives them, with a cell index, and
 * as the round loads them, with a board position.
 */
#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "boost-tile" block.
struct BoostTileMechBlockDataV1 : IBlockData {
    struct Tile {
        int cellIndex;
        BoostTileType type;
        GridOrient orient;
    };

    // Version 0 stands for a block that asks for nothing: one tile, or a gen other than 0, makes
    // it 1.
    int GetMinRequiredVersion() const override { return tiles.empty() && gen == 0 ? 0 : 1; }
    void Read(const JsonRecord& record) override;

    std::vector<Tile> tiles;
    /// Carried for level tools; generators make boosters whatever it says.
    int gen = 0;
};

struct BoostTileLevelMech : BaseLevelMech {
    using BlockData = BoostTileMechBlockDataV1;

    struct Tile {
        GridCell pos;
        BoostTileType type;
        GridOrient orient;
    };

    void Import(const BaseLevelImporter& importer) override;

    std::vector<Tile> tiles;
};

} // namespace tallowby::match3
