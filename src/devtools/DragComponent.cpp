#include "platform/scene/Node.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::devtools {
namespace {

/// Lets a panel be dragged about.
class DragComponent final : public Component, public DragHandler {
    void OnDrag(const PointerEvent& event) override {
        Node& panel = GetNode();
        panel.SetAnchoredPosition(panel.AnchoredPosition() + event.DeltaIn(*panel.Parent()));
    }
};

REGISTER_COMPONENT(DragComponent);

} // namespace
} // namespace tallowby::devtools
