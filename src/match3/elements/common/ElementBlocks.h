#pragma once

#include <string_view>
#include <vector>

#include "match3/core/level/BaseLevelMech.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

// The forms of block that several elements share. Cells are named by index until a mech loads them.

/// The level data of an element: its block, as read.
template <class TBlock>
struct BlockLevelMech : BaseLevelMech {
    using BlockData = TBlock;

    void Import(const BaseLevelImporter& importer) override { block = importer.GetBlock<TBlock>(id); }

    TBlock block;
};

/// One cell for each element; for a square one, its top-left cell.
struct PositionsBlock : IBlockData {
    void Read(const JsonRecord& record) override;

    std::vector<int> positions;
};

/// One-cell elements that each have a level.
struct LayeredBlock : IBlockData {
    struct Element {
        int cellIndex;
        int level;
    };

    std::vector<Element> elements;

protected:
    void ReadList(const JsonRecord& record, std::string_view key);
};

/// Elements of free shape.
struct PatchesBlock : IBlockData {
    /// The cells of each.
    std::vector<std::vector<int>> patches;

protected:
    void ReadList(const JsonRecord& record, std::string_view key);
};

} // namespace tallowby::match3
