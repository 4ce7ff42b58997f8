/*
 * Loads a level's start booster rules in two stages: Read takes cell indices from the record, and
 * Import turns them into grid positions. The boosters that the player takes along do not come from
 * the block but are added through EnableStartBoost.
 */
#include "match3/boosters/StartBoostLevelMech.h"

#include "match3/boosters/BoostTypes.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

void StartBoostMechBlockDataV1::Read(const JsonRecord& record) {
    prohibitedCells = record.Ints("prohibitedCells");
    for (const JsonRecord& mark : record.Records("allowanceMarks"))
        allowanceMarks.push_back({BoostTileType{mark.Int("b")}, mark.Int("p")});
}

void StartBoostLevelMech::Import(const BaseLevelImporter& importer) {
    const auto& block = importer.GetBlock<BlockData>();
    spawnProhibitedPoses = importer.CellsAt(block.prohibitedCells);
    for (const auto& mark : block.allowanceMarks)
        spawnAllowanceMarks.push_back({mark.tileType, importer.CellAt(mark.cellIndex)});
}

void StartBoostLevelMech::EnableStartBoost(StartBoostType type) {
    // A type is held at most once, so a level starts with no more than one booster of each type.
    if (!Lists::AddOnce(enabledStartBoostTypes, type))
        throw M3Exception("StartBoostLevelMech", "start boost already enabled!");
}

} // namespace tallowby::match3
