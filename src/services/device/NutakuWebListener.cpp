/*
 * Registers the listener component, which passes each payment id straight to its event.
 */
#include "services/device/NutakuWebListener.h"

namespace tallowby::device {

REGISTER_COMPONENT(NutakuWebListener);

} // namespace tallowby::device
