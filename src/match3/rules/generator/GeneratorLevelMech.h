#pragma once

#include <string>
#include <vector>

#include "match3/core/board/TileVariant.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// A fixed sequence of tiles that a generator gives before it draws by weight.
struct GeneratorDrop {
    bool isLooped = false;
    /// The list waits, and the weights serve meanwhile, while the next item's source is at its limit.
    bool isSmart = false;
    std::vector<TileVariant> items;
};

struct GeneratorProps {
    /// One for each of the level's tile variants.
    std::vector<float> weights;
    GeneratorDrop drop;
    /// Carried for level tools only.
    std::string weightLinkFlags;
};

/// The "generator" block.
struct GeneratorMechBlockDataV1 : IBlockData {
    struct Custom {
        int cellIndex;
        GeneratorProps props;
    };

    void Read(const JsonRecord& record) override;

    std::vector<int> colors;
    std::vector<TileVariant> tiles;
    std::vector<int> usualPoses;
    GeneratorProps usualProps;
    std::vector<Custom> customs;
};

struct GeneratorLevelMech : BaseLevelMech {
    using BlockData = GeneratorMechBlockDataV1;

    struct Placement {
        GridCell pos;
        GeneratorProps props;
    };

    void Import(const BaseLevelImporter& importer) override;

    /// The colours that the painter uses.
    std::vector<int> generatableColorIds;
    std::vector<TileVariant> tileVariants;
    /// The usual generators, then the custom ones.
    std::vector<Placement> generators;
};

} // namespace tallowby::match3
