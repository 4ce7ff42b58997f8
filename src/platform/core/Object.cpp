/*
 * Turns the following of a dead Ref into a logic_error, whose text tells a destroyed object from
 * an empty reference.
 */
#include "platform/core/Object.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace tallowby::platform {

void ThrowDeadRef(bool wasSet, const std::type_info& refType) {
    throw std::logic_error(fmt::format("{} was followed, but {}", TypeName(refType),
                                       wasSet ? "its object has been destroyed" : "it is empty"));
}

} // namespace tallowby::platform
