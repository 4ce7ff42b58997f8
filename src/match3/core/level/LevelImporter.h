#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

/// The `M3Exception` codes of a level file that cannot be read.
struct LevelImportErrorCode {
    static constexpr int EMPTY_SOURCE = 1;
    static constexpr int INVALID_JSON = 2;
    static constexpr int INVALID_BUILD_VERSION = 3;
    static constexpr int CORE_VERSION_REQUIRED = 4;
    static constexpr int VERSION_REQUIRED = 5;
    static constexpr int WRONG_PROJECT = 7;
};

/// The checked blocks of one level, ready for `BaseLevel::Import`.
class BaseLevelImporter {
public:
    virtual ~BaseLevelImporter() = default;

    const std::string& GetFileName() const { return _fileName; }
    /// The pre-production mark.
    virtual int GetLevelPreprod() const { return _levelPreprod; }

    bool HasMech(int mechId) const;
    /// The optional mechs that the level has blocks for.
    std::vector<int> EnumerateExtraMechIds() const;

    /// The first block of that form; raises when there is none.
    template <class TData>
    const TData& GetBlock() const {
        return GetBlock<TData>(std::nullopt);
    }

    /// The same among one mech's blocks, for a form that several mechs share.
    template <class TData>
    const TData& GetBlock(std::optional<int> mechId) const {
        for (const Block& block : _blocks)
            if (const auto* data = dynamic_cast<const TData*>(block.data.get());
                data && block.mechId == mechId.value_or(block.mechId))
                return *data;
        RaiseNoBlock(typeid(TData).name());
    }

    GridRect BoardArea() const { return _boardArea; }
    /// The position that a block's cell index stands for. A bad index gives one outside the area.
    GridCell CellAt(int index) const { return _boardArea.GetCellByIndex(index); }
    std::vector<GridCell> CellsAt(const std::vector<int>& indexes) const;

protected:
    struct Block {
        int mechId;
        std::shared_ptr<const IBlockData> data;
    };

    BaseLevelImporter(std::string fileName, int levelPreprod)
        : _fileName(std::move(fileName)), _levelPreprod(levelPreprod) {}

    /// To be called once all blocks are in.
    void LoadBoardArea();

    std::vector<Block> _blocks;

private:
    [[noreturn]] static void RaiseNoBlock(std::string_view typeName);

    std::string _fileName;
    int _levelPreprod;
    GridRect _boardArea;
};

/// Reads a level file (see docs/model.md). The constructor throws for a file that fails a check.
class JsonLevelImporter : public BaseLevelImporter {
public:
    explicit JsonLevelImporter(std::string_view jsonText, std::string fileName = {}, int levelPreprod = 0);
};

/// A level whose blocks are already typed.
struct BackupLevelData {
    struct Block {
        std::string id;
        std::shared_ptr<const IBlockData> data;
    };

    std::vector<Block> blocks;
};

class BackupLevelImporter : public BaseLevelImporter {
public:
    explicit BackupLevelImporter(const BackupLevelData& backup, std::string fileName = {}, int levelPreprod = 0);

    int GetLevelPreprod() const override { return 1; }
};

} // namespace tallowby::match3
