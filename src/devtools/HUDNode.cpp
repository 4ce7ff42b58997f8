/*
 * Makes and removes the widget behind a menu entry. MakeWidget names the copy after its template
 * plus "_hud", and DismissWidget finds it again by that name under the delegate's WidgetsRoot, so
 * the two must agree on the suffix.
 */
#include "devtools/HUDNode.h"

#include "devtools/HUDDelegate.h"
#include "devtools/HUDWidget.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"

namespace tallowby::devtools {

REGISTER_COMPONENT(HUDNode);
FIELD_ENUM(HUDNode::NodeType, "toggle", "button");

// Looks at direct children only, in their order, and passes over those without a HUDNode.
HUDNode::Ring HUDNode::RingOf(const Node& parent) {
    Ring ring;
    for (const auto& child : parent.Children())
        if (Ref<HUDNode> node = child->Get<HUDNode>())
            ring.push_back(std::move(node));
    return ring;
}

void HUDNode::OnToggle(bool isOn) {
    if (!_widgetPrefab)
        return;
    if (!isOn)
        return DismissWidget();
    MakeWidget();
    // A toggle that is on from the start has had no press to set this.
    isActive = true;
}

void HUDNode::OnClick() {
    if (!IncludeNodes().empty())
        HUDDelegate::Instance().OpenRing(*this);
    if (_widgetPrefab)
        MakeWidget();
}

void HUDNode::DismissWidget() {
    if (!_widgetPrefab)
        return;
    if (const Ref<Node> widget = HUDDelegate::Instance().WidgetsRoot()->Find(_widgetPrefab->name + "_hud"))
        widget->Destroy();
}

void HUDNode::DismissWidgetFromCode() const {
    // For a toggle, the press updates isActive and the colour as well as the widget.
    if (button)
        button->clicked.Invoke();
}

void HUDNode::Bind(Fields& fields) {
    fields("type", type)("title", _title)("icon", icon)("widget", _widgetPrefab)("activeOnStart", isActiveOnStart);
}

void HUDNode::MakeWidget() {
    const auto widget = _widgetPrefab->Instantiate<HUDWidget>(HUDDelegate::Instance().WidgetsRoot());
    widget->GetNode().name = _widgetPrefab->name + "_hud";
    widget->parentNode = this;
}

} // namespace tallowby::devtools
