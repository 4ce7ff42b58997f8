#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "painter" block.
struct PainterMechBlockDataV1 : IBlockData {
    int GetMinRequiredVersion() const override { return colorGroupMarks.empty() ? 0 : 1; }
    void Read(const JsonRecord& record) override;

    std::vector<int> colorGroupMarks;
};

struct PainterLevelMech : BaseLevelMech {
    using BlockData = PainterMechBlockDataV1;

    void Import(const BaseLevelImporter& importer) override;

    /// Marked tiles of one colour in the level keep sharing a colour, but a random one.
    std::vector<GridCell> colorGroupMarkedCells;
};

} // namespace tallowby::match3
