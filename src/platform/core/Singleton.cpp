/*
 * Supplies the throw for Singleton::Instance, so that the template's header needs no formatting or
 * log includes.
 */
#include "platform/core/Singleton.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace tallowby::platform {

void ThrowNoInstance(const std::type_info& type) {
    throw std::logic_error(fmt::format("there is no {} at the moment", TypeName(type)));
}

} // namespace tallowby::platform
