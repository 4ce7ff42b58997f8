#include "match3/rules/turn/TurnLevelMech.h"

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

void TurnMechBlockDataV1::Read(const JsonRecord& record) {
    count = record.Int("count");
}

void TurnLevelMech::Import(const BaseLevelImporter& importer) {
    turnCount = importer.GetBlock<BlockData>().count;
}

} // namespace tallowby::match3
