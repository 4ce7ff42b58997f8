#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::platform {

/// The base of the controls. It takes presses on its node's rectangle, with or without a graphic there.
/// Fields: `interactable`, `pressedAlpha`, `disabledAlpha`.
class Widget : public Component, public PointerHandler {
public:
    /// Its own flag, and those of the canvas groups around it.
    bool IsInteractable() const;

    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    bool interactable = true;
    /// Fade its subtree while it is held, and while `interactable` is false.
    float pressedAlpha = 1;
    float disabledAlpha = 1;

protected:
    void OnPointerDown(const PointerEvent&) override { _held = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { _held = false; }
    /// Whether a press began in this frame, on something that is no part of this widget.
    bool WasPressedOutside() const;

private:
    bool _held = false;
};

} // namespace tallowby::platform
