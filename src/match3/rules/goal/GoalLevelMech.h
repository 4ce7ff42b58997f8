/*
 * Holds a level's goals as plain data between the import and `GoalMech::Load`, which builds one
 * `Goal` from each `LevelGoal`.
 */
#pragma once

#include <vector>

#include "match3/core/level/BaseLevelMech.h"
#include "match3/rules/goal/Goal.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

struct LevelGoal {
    // Has to be the id of a mech that provides goals, or `GoalMech::Load` raises an error.
    int srcMechId;
    int count;
    int subId;
    GoalMode mode;
};

/// The "goal" block.
struct GoalMechBlockDataV1 : IBlockData {
    void Read(const JsonRecord& record) override;

    std::vector<LevelGoal> goals;
};

struct GoalLevelMech : BaseLevelMech {
    using BlockData = GoalMechBlockDataV1;

    void Import(const BaseLevelImporter& importer) override;

    std::vector<LevelGoal> goals;
};

} // namespace tallowby::match3
