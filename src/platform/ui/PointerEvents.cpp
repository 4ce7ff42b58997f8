/*
 * Registers the component that passes its node's pointer callbacks on as events.
 */
#include "platform/ui/PointerEvents.h"

namespace tallowby::platform {

REGISTER_COMPONENT(PointerEvents);

} // namespace tallowby::platform
