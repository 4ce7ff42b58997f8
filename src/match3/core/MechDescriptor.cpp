/*
 * Makes the base factories throw with the mech's name, so a mech with level data needs a
 * descriptor that overrides them.
 */
#include "match3/core/MechDescriptor.h"

#include <stdexcept>

#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

std::unique_ptr<BaseLevelMech> MechDescriptor::CreateLevelMech() const {
    throw std::logic_error("Not implemented: level data of mech " + name);
}

std::unique_ptr<IBlockData> MechDescriptor::CreateBlockData(int) const {
    throw std::logic_error("Not implemented: block of mech " + name);
}

} // namespace tallowby::match3
