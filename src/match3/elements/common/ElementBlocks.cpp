/*
 * Reads the shared block forms from level records; cell indexes are stored as they come, and
 * checking them is left to the mech that loads the block.
 */
#include "match3/elements/common/ElementBlocks.h"

#include "match3/core/level/JsonRecord.h"

namespace tallowby::match3 {

void PositionsBlock::Read(const JsonRecord& record) {
    positions = record.Ints("positions");
}

void LayeredBlock::ReadList(const JsonRecord& record, std::string_view key) {
    // This appends, so a block may call it for several keys.
    for (const JsonRecord& element : record.Records(key))
        elements.push_back({element.Int("p"), element.Int("l")});
}

void PatchesBlock::ReadList(const JsonRecord& record, std::string_view key) {
    for (const JsonRecord& patch : record.Records(key))
        patches.push_back(patch.Ints("p"));
}

} // namespace tallowby::match3
