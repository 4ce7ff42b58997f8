/*
 * Turns the blocks of a level into typed data that `BaseLevel::Import` can query. The JSON route
 * parses the container and checks project and versions before it creates any block, so a file that
 * is too new gets its own error code instead of the factory's general exception. The backup route
 * has typed blocks already and asks the factory only for the owning mech. Both finish by taking
 * the board area from the board block, against which cell indexes are resolved.
 */
#include "match3/core/level/LevelImporter.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/board/BoardLevelMech.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevelMech.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

namespace {

using ErrorCode = LevelImportErrorCode;

constexpr std::string_view LEGACY_MECH_BLOCK_ID_PREFIX = "mech:";

/// A level file's container; each block's data is JSON again, inside a string.
struct LevelData {
    struct Block {
        std::string id;
        // Used twice: compared with the running version, then passed to `CreateBlock` to choose
        // the form of the data.
        int reqVer;
        std::string data;
    };

    std::string project;
    /// 0 marks a legacy file.
    int buildCoreVer = 0;
    std::vector<Block> blocks;
};

struct EmptyBlock {
    int mechId;
    std::unique_ptr<IBlockData> data;
};

[[noreturn]] void Raise(int code, std::string_view message) {
    throw M3Exception("JsonLevelImporter", message, {}, code);
}

// "mech:board" and "board" look up the same mech name. Null means that no registered mech has it.
const MechDescriptor* TryFindMechDescriptorByBlockId(std::string_view blockId) {
    if (blockId.starts_with(LEGACY_MECH_BLOCK_ID_PREFIX))
        blockId.remove_prefix(LEGACY_MECH_BLOCK_ID_PREFIX.size());
    for (const auto& descriptor : BaseM3::Instance()->Mechs())
        if (descriptor->name == blockId)
            return descriptor.get();
    return nullptr;
}

// A block whose id names a mech must be served by that mech: an unsupported version throws, with
// no try at the legacy forms. Any other id goes to the first mech, in registry order, that accepts
// it as legacy.
EmptyBlock CreateBlock(std::string_view blockId, int blockVersion, bool legacyBoardMode) {
    // In a legacy file the plain "board" id skips the name lookup and takes the legacy route,
    // while "mech:board" is still found by name.
    const MechDescriptor* owner =
        legacyBoardMode && blockId == "board" ? nullptr : TryFindMechDescriptorByBlockId(blockId);
    if (owner) {
        if (auto data = owner->CreateBlockData(blockVersion))
            return {owner->id, std::move(data)};
    } else {
        for (const auto& descriptor : BaseM3::Instance()->Mechs())
            if (auto data = descriptor->TryCreateLegacyBlockData(blockId, blockVersion))
                return {descriptor->id, std::move(data)};
    }
    throw M3Exception("BaseBlockImporterFactory",
                      fmt::format("Can't create importer for block: {}, for version: {}", blockId, blockVersion));
}

LevelData ParseLevelData(std::string_view jsonText) {
    if (jsonText.empty())
        Raise(ErrorCode::EMPTY_SOURCE, "Source JSON is null or empty!");
    try {
        const JsonRecord root = JsonRecord::Parse(jsonText);
        // A missing `buildVer` reads as 0 and is refused here, whereas a missing `buildCoreVer`
        // also reads as 0 but marks the file as legacy.
        if (root.Int("buildVer") == 0)
            Raise(ErrorCode::INVALID_BUILD_VERSION, "Invalid buildVer!");
        LevelData level{root.Text("project"), root.Int("buildCoreVer")};
        for (const JsonRecord& block : root.Records("blocks"))
            level.blocks.push_back({block.Text("id"), block.Int("reqVer"), block.Text("data")});
        return level;
    } catch (const JsonError&) {
        Raise(ErrorCode::INVALID_JSON, "Source JSON is invalid!");
    }
}

/// The first of the core (or the other) blocks that asks for the highest version, if that is above `version`.
const LevelData::Block* FindTooNewBlock(const LevelData& level, bool amongCore, int version) {
    const LevelData::Block* newest = nullptr;
    for (const auto& block : level.blocks) {
        const MechDescriptor* descriptor = TryFindMechDescriptorByBlockId(block.id);
        // A block that matches no mech name counts among the others, not the core.
        const bool isCore = descriptor && descriptor->IsCore();
        // The bar rises to the newest block so far, and the strict comparison keeps the first of
        // equals: with version 5 and blocks asking for 6, 8 and 8, the second is returned.
        if (isCore == amongCore && block.reqVer > (newest ? newest->reqVer : version))
            newest = &block;
    }
    return newest;
}

// The project comes first, as the version numbers of another project would not compare with this
// engine's.
void CheckProjectAndVersions(const LevelData& level) {
    const BaseM3& engine = *BaseM3::Instance();
    if (level.project != engine.ProjectName())
        Raise(ErrorCode::WRONG_PROJECT,
              fmt::format("Wrong project (got:{}, need:{})!", level.project, engine.ProjectName()));
    // Files with a `buildCoreVer` below 1 skip this check, but not the next one.
    if (const auto* block = FindTooNewBlock(level, true, BaseM3::CORE_VERSION); block && level.buildCoreVer >= 1)
        Raise(ErrorCode::CORE_VERSION_REQUIRED,
              fmt::format("CoreVersion {}+ required for mech: {}!", block->reqVer, block->id));
    if (const auto* block = FindTooNewBlock(level, false, engine.Version()))
        Raise(ErrorCode::VERSION_REQUIRED, fmt::format("Version {}+ required for mech: {}!", block->reqVer, block->id));
}

} // namespace

bool BaseLevelImporter::HasMech(int mechId) const {
    return std::ranges::find(_blocks, mechId, &Block::mechId) != _blocks.end();
}

// An id repeats when a mech has several blocks. The lookup result is used without a null test
// because block ids are taken from registered descriptors in `CreateBlock`.
std::vector<int> BaseLevelImporter::EnumerateExtraMechIds() const {
    std::vector<int> ids;
    for (const Block& block : _blocks)
        if (BaseM3::Instance()->FindMechById(block.mechId)->traits.including == InLevelIncludingPolicy::Optional)
            ids.push_back(block.mechId);
    return ids;
}

std::vector<GridCell> BaseLevelImporter::CellsAt(const std::vector<int>& indexes) const {
    std::vector<GridCell> cells;
    for (int index : indexes)
        cells.push_back(CellAt(index));
    return cells;
}

// Raises when no board block is present, so both constructors fail for a level without one.
void BaseLevelImporter::LoadBoardArea() {
    _boardArea = GetBlock<BoardMechBlockData>().GetBoardArea();
}

void BaseLevelImporter::RaiseNoBlock(std::string_view typeName) {
    throw M3Exception("LevelImporter", fmt::format("\ncant find mech block importer for:\n{}", typeName));
}

JsonLevelImporter::JsonLevelImporter(std::string_view jsonText, std::string fileName, int levelPreprod)
    : BaseLevelImporter(std::move(fileName), levelPreprod) {
    const LevelData level = ParseLevelData(jsonText);
    CheckProjectAndVersions(level);
    for (const auto& source : level.blocks) {
        EmptyBlock block = CreateBlock(source.id, source.reqVer, level.buildCoreVer == 0);
        // Reading comes before storing because `_blocks` holds pointers to const data. A
        // `JsonError` from this inner text reaches the caller unchanged, since only the container
        // is parsed under the `INVALID_JSON` catch.
        block.data->Read(JsonRecord::Parse(source.data));
        _blocks.push_back({block.mechId, std::move(block.data)});
    }
    for (const auto& descriptor : BaseM3::Instance()->Mechs()) {
        // `BaseLevel::Import` imports these mechs without asking `HasMech`, so a missing block has
        // to stop the load here.
        const bool isRequired = descriptor->traits.including == InLevelIncludingPolicy::Always &&
                                descriptor->traits.importing == LevelDataImportingPolicy::Always;
        if (isRequired && !HasMech(descriptor->id))
            throw std::logic_error("Not implemented: importer for missing block: " + descriptor->name);
    }
    LoadBoardArea();
}

BackupLevelImporter::BackupLevelImporter(const BackupLevelData& backup, std::string fileName, int levelPreprod)
    : BaseLevelImporter(std::move(fileName), levelPreprod) {
    for (const auto& block : backup.blocks)
        _blocks.push_back({CreateBlock(block.id, block.data->Version(), false).mechId, block.data});
    LoadBoardArea();
}

} // namespace tallowby::match3
