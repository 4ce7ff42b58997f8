/*
 * Reads the booster block of a level file into plain records and, on import, turns each cell index
 * into a board cell.
 */
#include "match3/boosters/BoostTileLevelMech.h"

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

void BoostTileMechBlockDataV1::Read(const JsonRecord& record) {
    // Any number passes as a type here; BoostTileMech::CreateTile raises for an unknown one when
    // the round loads.
    for (const JsonRecord& tile : record.Records("tiles"))
        tiles.push_back({tile.Int("p"), BoostTileType{tile.Int("t")}, GridOrient::FromId(tile.Int("o"))});
    gen = record.Int("gen");
}

void BoostTileLevelMech::Import(const BaseLevelImporter& importer) {
    for (const auto& tile : importer.GetBlock<BlockData>().tiles)
        tiles.push_back({importer.CellAt(tile.cellIndex), tile.type, tile.orient});
}

} // namespace tallowby::match3
