#pragma once

#include "platform/ui/Widget.h"

namespace tallowby::platform {

/// Fields: those of `Widget`.
class Button : public Widget {
public:
    /// Does what a tap does: nothing unless it is interactable.
    void Click();

    Event<> clicked;

private:
    void OnClick(const PointerEvent&) override { Click(); }
};

} // namespace tallowby::platform
