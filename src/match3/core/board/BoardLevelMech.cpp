/*
 * Turns a level's board block into the area and the enabled cells that BoardMech loads. The
 * descriptor picks a block for the file's version, Read fills it, and Import takes the cells from
 * it. Older files go through a table that maps their version numbers to the block's own.
 */
#include "match3/core/board/BoardLevelMech.h"

#include <fmt/format.h>

#include "match3/core/MechDescriptor.h"
#include "match3/core/board/BoardMech.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/level/BaseLevelMech.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

namespace {

constexpr GridRect VERSION_1_AREA{0, 0, 9, 11};
/// A replay writes a row or a column as one byte.
constexpr int MAX_SIDE = 256;

} // namespace

void BoardMechBlockData::Read(const JsonRecord& record) {
    // Version 1 is not asked for the editor keys, and GetBoardArea ignores the counts read below
    // for it.
    if (version > 1)
        editorCellDelta = {record.Int("deltaRow"), record.Int("deltaCol")};
    rowCount = record.Int("rowCount");
    colCount = record.Int("colCount");
    cells = record.Ints("cells");
}

GridRect BoardMechBlockData::GetBoardArea() const {
    if (version == 1)
        return VERSION_1_AREA;
    // Both ends are allowed: 256 rows pass, since their indices 0 to 255 fit in a byte, while 0 or
    // 257 raise.
    if (!M3Math::IsInRange(rowCount, 1, MAX_SIDE) || !M3Math::IsInRange(colCount, 1, MAX_SIDE))
        throw M3Exception("m:board", fmt::format("invalid board size: {}x{}!", rowCount, colCount));
    return {0, 0, rowCount, colCount};
}

void BoardLevelMech::Import(const BaseLevelImporter& importer) {
    area = importer.BoardArea();
    enabledCells = importer.CellsAt(importer.GetBlock<BoardMechBlockData>().cells);
}

BoardMechDescriptor::BoardMechDescriptor()
    : PlainMechDescriptor(BoardMech::ID, "board", {.importing = LevelDataImportingPolicy::Always}) {}

std::unique_ptr<BaseLevelMech> BoardMechDescriptor::CreateLevelMech() const {
    return std::make_unique<BoardLevelMech>();
}

std::unique_ptr<IBlockData> BoardMechDescriptor::CreateBlockData(int blockVersion) const {
    return M3Math::IsInRange(blockVersion, 1, 3) ? std::make_unique<BoardMechBlockData>(blockVersion) : nullptr;
}

std::unique_ptr<IBlockData> BoardMechDescriptor::TryCreateLegacyBlockData(std::string_view blockId,
                                                                          int blockVersion) const {
    if (blockId != name)
        return nullptr;
    // A legacy number is not the block's own version: 20 gives version 1, while legacy 1 gives
    // version 3, just as 31 does.
    switch (blockVersion) {
    case 20: return CreateBlockData(1);
    case 23: return CreateBlockData(2);
    case 1:
    case 31: return CreateBlockData(3);
    default: return nullptr;
    }
}

} // namespace tallowby::match3
