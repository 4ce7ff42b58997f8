/*
 * Reads the level's goals from its block, one `LevelGoal` per record and in record order, and
 * copies them to the mech that `GoalMech::Load` asks.
 */
#include "match3/rules/goal/GoalLevelMech.h"

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/goal/Goal.h"

namespace tallowby::match3 {

void GoalMechBlockDataV1::Read(const JsonRecord& record) {
    for (const JsonRecord& goal : record.Records("goals"))
        goals.push_back({goal.Int("smi"), goal.Int("c"), goal.Int("si"), GoalMode{goal.Int("a")}});
}

void GoalLevelMech::Import(const BaseLevelImporter& importer) {
    goals = importer.GetBlock<BlockData>().goals;
}

} // namespace tallowby::match3
