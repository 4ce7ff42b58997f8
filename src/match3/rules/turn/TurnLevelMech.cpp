#include "match3/rules/turn/TurnLevelMech.h"

#include <fmt/format.h>

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/MechId.h"

namespace tallowby::match3 {

void TurnMechBlockDataV1::Read(const JsonRecord& record) {
    count = record.Int("count");
}

void TurnLevelMech::Import(const BaseLevelImporter& importer) {
    turnCount = importer.GetBlock<BlockData>().count;
    // With the counter on, a round ends only by winning or by running out of turns; without a turn there is no move
    // to win with, and the counter would never run out. A time level turns its counter off.
    if (turnCount <= 0 && !importer.HasMech(MechId::TIME)) {
        const std::string& name = importer.GetFileName();
        throw M3Exception("m:turn", fmt::format("level {}has {} turns, and its round could never end!",
                                                name.empty() ? "" : fmt::format("'{}' ", name), turnCount));
    }
}

} // namespace tallowby::match3
