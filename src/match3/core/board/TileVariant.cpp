/*
 * Writes a tile kind as text, with the mech's number in place of its name when the id is unknown.
 */
#include "match3/core/board/TileVariant.h"

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/MechDescriptor.h"

namespace tallowby::match3 {

std::string TileVariant::ToString() const {
    const MechDescriptor* mech = BaseM3::Instance()->FindMechById(parentMechId);
    return fmt::format("{}.{}", mech ? mech->name : std::to_string(parentMechId), subId);
}

} // namespace tallowby::match3
