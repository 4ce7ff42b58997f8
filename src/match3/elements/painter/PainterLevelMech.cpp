/*
 * Reads the colour group marks from the level's painter block and turns them into grid cells,
 * which PainterMech later gathers into groups.
 */
#include "match3/elements/painter/PainterLevelMech.h"

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

void PainterMechBlockDataV1::Read(const JsonRecord& record) {
    colorGroupMarks = record.Ints("colorGroupMarks");
}

void PainterLevelMech::Import(const BaseLevelImporter& importer) {
    colorGroupMarkedCells = importer.CellsAt(importer.GetBlock<BlockData>().colorGroupMarks);
}

} // namespace tallowby::match3
