#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "match3/core/MechDescriptor.h"
#include "match3/core/board/BoardMech.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// The "board" block. Its three versions differ only in the keys that count.
struct BoardMechBlockData : IBlockData {
    explicit BoardMechBlockData(int blockVersion) : version(blockVersion) {}

    int Version() const override { return version; }
    void Read(const JsonRecord& record) override;
    /// Version 1 is always 9 by 11. Raises for counts that make no board.
    GridRect GetBoardArea() const;

    int version;
    /// Where the level editor shows the board; the model does not use it.
    GridVector editorCellDelta;
    int rowCount = 0;
    int colCount = 0;
    /// The enabled cells.
    std::vector<int> cells;
};

struct BoardLevelMech : BaseLevelMech {
    void Import(const BaseLevelImporter& importer) override;

    GridRect area;
    std::vector<GridCell> enabledCells;
};

class BoardMechDescriptor : public PlainMechDescriptor<BoardMech> {
public:
    BoardMechDescriptor();

    bool IsCore() const override { return true; }
    std::unique_ptr<BaseLevelMech> CreateLevelMech() const override;
    std::unique_ptr<IBlockData> CreateBlockData(int blockVersion) const override;
    std::unique_ptr<IBlockData> TryCreateLegacyBlockData(std::string_view blockId, int blockVersion) const override;
};

} // namespace tallowby::match3
