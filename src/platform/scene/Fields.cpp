/*
 * Finds a listed field by name, and words the error for a node that lacks the component a
 * reference needs.
 */
#include "platform/scene/Fields.h"

#include "platform/core/Log.h"

namespace tallowby::platform {

// The pointer leads into `_fields`, so adding another field can invalidate it.
const Field* Fields::Find(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &Field::name);
    return found == _fields.end() ? nullptr : &*found;
}

void ThrowMissingComponent(const Node& node, const std::type_info& type) {
    throw DataError(fmt::format("node \"{}\" has no {}", node.Path(), TypeName(type)));
}

} // namespace tallowby::platform
