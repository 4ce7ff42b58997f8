#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "tutorial" block.
struct TutorialMechBlockDataV1 : IBlockData {
    struct Step {
        std::vector<int> swapMarks;
        std::vector<int> boostMarks;
        std::vector<int> tapMarks;
        std::vector<int> highlightMarks;
        bool useHider;
    };

    void Read(const JsonRecord& record) override;

    std::vector<Step> steps;
};

struct TutorialLevelMech : BaseLevelMech {
    using BlockData = TutorialMechBlockDataV1;

    struct Step {
        /// Without one, any key finishes the step.
        bool NeedSpecialAction() const {
            return !swapMarkPoses.empty() || !boostMarkPoses.empty() || !tapMarkPoses.empty();
        }

        /// The first two are the cells to swap.
        std::vector<GridCell> swapMarkPoses;
        /// Where a tool may be used.
        std::vector<GridCell> boostMarkPoses;
        /// The last is the cell to tap.
        std::vector<GridCell> tapMarkPoses;
        /// Left uncovered by the hider.
        std::vector<GridCell> highlightMarkPoses;
        bool useHider = false;
    };

    void Import(const BaseLevelImporter& importer) override;

    std::vector<Step> steps;
    /// Switch off before loading a round to play the level without its steps.
    bool enabled = true;
};

} // namespace tallowby::match3
