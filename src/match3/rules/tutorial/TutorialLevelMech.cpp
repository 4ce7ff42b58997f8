/*
 * Reads tutorial steps from the level's JSON as lists of mark numbers, then resolves those into
 * board cells.
 */
#include "match3/rules/tutorial/TutorialLevelMech.h"

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

void TutorialMechBlockDataV1::Read(const JsonRecord& record) {
    // Fields are filled by position, so their order must match Step; only an "h" of 1 turns the
    // hider on.
    for (const JsonRecord& step : record.Records("steps"))
        steps.push_back({step.Ints("scm"), step.Ints("bcm"), step.Ints("tcm"), step.Ints("hcm"), step.Int("h") == 1});
}

void TutorialLevelMech::Import(const BaseLevelImporter& importer) {
    for (const auto& step : importer.GetBlock<BlockData>().steps)
        steps.push_back({importer.CellsAt(step.swapMarks), importer.CellsAt(step.boostMarks),
                         importer.CellsAt(step.tapMarks), importer.CellsAt(step.highlightMarks), step.useHider});
}

} // namespace tallowby::match3
