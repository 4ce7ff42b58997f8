/*
 * Gives controls their shared answers: whether they accept input, how far they fade, and whether a
 * press landed elsewhere.
 */
#include "platform/ui/Widget.h"

#include "platform/input/Input.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HitTest.h"

namespace tallowby::platform {

bool Widget::IsInteractable() const {
    // The walk starts at the widget's own node and goes up to the root; one enabled group that
    // refuses is enough.
    for (Ref<Node> node = GetNode(); node; node = node->Parent())
        if (const auto group = node->Get<CanvasGroup>(); group && group->IsEnabled() && !group->interactable)
            return false;
    return interactable;
}

void Widget::Bind(Fields& fields) {
    fields("interactable", interactable)("pressedAlpha", pressedAlpha)("disabledAlpha", disabledAlpha);
}

void Widget::ModifyDrawState(DrawState& state) const {
    // Groups are not asked here, so only the widget's own flag brings `disabledAlpha`.
    if (!interactable)
        state.alpha *= disabledAlpha;
    else if (_held)
        state.alpha *= pressedAlpha;
}

bool Widget::WasPressedOutside() const {
    const Input& input = Input::Instance();
    if (!input.PointerWentDown())
        return false;
    const Hit hit = HitTest(input.PointerPosition());
    // A press that hits nothing counts as outside too.
    return !hit || !hit.node->IsWithin(GetNode());
}

} // namespace tallowby::platform
