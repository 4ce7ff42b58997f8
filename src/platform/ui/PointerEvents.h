#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::platform {

/// Reports what the pointer does on its node, for code that is not a component of that node. It has no fields.
class PointerEvents : public Component, public PointerHandler, public DragHandler {
public:
    Event<const PointerEvent&> pressed;
    Event<const PointerEvent&> released;
    Event<const PointerEvent&> clicked;
    Event<const PointerEvent&> longPressed;
    /// While nobody listens, drags are left to the nodes above.
    Event<const PointerEvent&> dragged;

private:
    void OnPointerDown(const PointerEvent& event) override { pressed.Invoke(event); }
    void OnPointerUp(const PointerEvent& event) override { released.Invoke(event); }
    void OnClick(const PointerEvent& event) override { clicked.Invoke(event); }
    void OnLongPress(const PointerEvent& event) override { longPressed.Invoke(event); }
    bool OnBeginDrag(const PointerEvent&) override { return dragged.HasHandlers(); }
    void OnDrag(const PointerEvent& event) override { dragged.Invoke(event); }
};

} // namespace tallowby::platform
