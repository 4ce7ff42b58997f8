#include "match3/core/BaseMech.h"

#include "match3/core/MechDescriptor.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

void BaseMech::Init(const MechDescriptor& ownDescriptor, BaseMechApi&) {
    descriptor = &ownDescriptor;
    id = ownDescriptor.id;
}

const std::string& BaseMech::Name() const {
    return descriptor->name;
}

void BaseMech::Raise(std::string_view message) const {
    throw M3Exception("m:" + Name(), message);
}

} // namespace tallowby::match3
