/*
 * Raises `clicked` for taps and for calls to `Click`, but only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Button);

void Button::Click() {
    if (IsInteractable())
        clicked.Invoke();
}

} // namespace tallowby::platform
