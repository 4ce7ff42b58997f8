#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "start-boost" block.
struct StartBoostMechBlockDataV1 : IBlockData {
    struct Mark {
        BoostTileType tileType;
        int cellIndex;
    };

    int GetMinRequiredVersion() const override { return prohibitedCells.empty() && allowanceMarks.empty() ? 0 : 1; }
    void Read(const JsonRecord& record) override;

    std::vector<int> prohibitedCells;
    std::vector<Mark> allowanceMarks;
};

/// Where start boosters may go in a level, and which the player takes along this time.
struct StartBoostLevelMech : BaseLevelMech {
    using BlockData = StartBoostMechBlockDataV1;

    /// A cell reserved for boosters of one type.
    struct SpawnAllowanceMark {
        BoostTileType tileType;
        GridCell pos;
    };

    void Import(const BaseLevelImporter& importer) override;

    /// Before the round loads; raises when the type is enabled already.
    void EnableStartBoost(StartBoostType type);
    void ClearStartBoosts() { enabledStartBoostTypes.clear(); }

    std::vector<GridCell> spawnProhibitedPoses;
    std::vector<SpawnAllowanceMark> spawnAllowanceMarks;
    std::vector<StartBoostType> enabledStartBoostTypes;
};

} // namespace tallowby::match3
