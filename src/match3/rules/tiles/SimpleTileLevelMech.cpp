/*
 * Reads the block's raw records and turns their cell indices into grid positions.
 */
#include "match3/rules/tiles/SimpleTileLevelMech.h"

#include <algorithm>

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

void SimpleTileMechBlockDataV1::Read(const JsonRecord& record) {
    for (const JsonRecord& tile : record.Records("tiles"))
        tiles.push_back({tile.Int("p"), tile.Int("c")});
    noTiles = record.Ints("noTiles");
}

void SimpleTileLevelMech::Import(const BaseLevelImporter& importer) {
    const auto& block = importer.GetBlock<BlockData>();
    // Negative colours become 0, so a stored -1 is left to the painter just like 0, while 3 stays
    // 3.
    for (const auto& tile : block.tiles)
        tiles.push_back({importer.CellAt(tile.cellIndex), std::max(tile.colorId, 0)});
    noTilePoses = importer.CellsAt(block.noTiles);
}

} // namespace tallowby::match3
