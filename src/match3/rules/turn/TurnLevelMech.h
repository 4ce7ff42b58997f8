#pragma once

#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "turn" block.
struct TurnMechBlockDataV1 : IBlockData {
    void Read(const JsonRecord& record) override;

    int count = 0;
};

struct TurnLevelMech : BaseLevelMech {
    using BlockData = TurnMechBlockDataV1;

    void Import(const BaseLevelImporter& importer) override;

    int turnCount = 0;
};

/// The "time" block has no keys: being there is what makes a time level.
struct TimeMechBlockDataV1 : IBlockData {
    void Read(const JsonRecord&) override {}
};

struct TimeLevelMech : BaseLevelMech {
    using BlockData = TimeMechBlockDataV1;

    void Import(const BaseLevelImporter&) override {}
};

} // namespace tallowby::match3
