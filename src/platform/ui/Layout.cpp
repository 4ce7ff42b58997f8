/*
 * Settles the sizes and places of a whole tree of nodes in two passes, first along X for every
 * controller and then along Y. Each controller subscribes to the layout phase while it is enabled,
 * but only the outermost one starts the passes, which then cover the controllers below it.
 */
#include "platform/ui/Layout.h"

#include "platform/async/FrameLoop.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(SizeFitter);
REGISTER_COMPONENT(LayoutElement);

namespace {

/// Parents come before their children, and on one node the fitter comes before the group that needs its size.
void CollectControllers(const Node& node, std::vector<LayoutController*>& controllers) {
    // Marks where this node's controllers begin, so that a fitter goes ahead of its own node's
    // group and still behind the controllers of the parents.
    const auto first = std::ssize(controllers);
    for (const auto& component : node.Components())
        if (auto* controller = dynamic_cast<LayoutController*>(component.get()); controller && controller->IsEnabled())
            controllers.insert(dynamic_cast<SizeFitter*>(controller) ? controllers.begin() + first : controllers.end(),
                               controller);
    for (const auto& child : node.Children())
        if (child->IsActive())
            CollectControllers(*child, controllers);
}

const LayoutController* FirstRunningController(const Node& node) {
    for (const auto& component : node.Components())
        if (const auto* controller = dynamic_cast<LayoutController*>(component.get());
            controller && controller->IsRunning())
            return controller;
    return nullptr;
}

} // namespace

void RebuildLayout(Node& node) {
    std::vector<LayoutController*> controllers;
    CollectControllers(node, controllers);
    // All widths are settled before any height, because the preferred height of wrapped text
    // depends on its width.
    for (const Axis axis : {AXIS_X, AXIS_Y})
        for (LayoutController* controller : controllers)
            controller->Arrange(axis);
}

void LayoutController::OnEnable() {
    _everyFrame = FrameLoop::Instance().On(Phase::Layout).Subscribe([this] {
        if (IsOutermost())
            RebuildLayout(GetNode());
    });
}

// Any running controller further up takes over. Among several on one node the first in component
// order wins, so the node is not arranged twice in a frame.
bool LayoutController::IsOutermost() const {
    for (Ref<Node> node = GetNode().Parent(); node; node = node->Parent())
        if (FirstRunningController(*node))
            return false;
    return FirstRunningController(GetNode()) == this;
}

std::optional<float> SizeFitter::FittedSize(Axis axis) const {
    const auto content = GetNode().Get<SizedContent>();
    if (!content || !(axis == AXIS_X ? width : height))
        return std::nullopt;
    const float size = content->PreferredSize(axis);
    // Only the width is capped: a preferred width of 300 with a `maxWidth` of 200 gives 200.
    return axis == AXIS_X && maxWidth ? std::min(size, *maxWidth) : size;
}

void SizeFitter::Arrange(Axis axis) {
    Vec2 size = GetNode().Size();
    size[axis] = FittedSize(axis).value_or(size[axis]);
    if (size != GetNode().Size())
        GetNode().SetSize(size);
}

void SizeFitter::Bind(Fields& fields) {
    fields("width", width)("height", height)("maxWidth", maxWidth);
}

void LayoutElement::Bind(Fields& fields) {
    fields("minWidth", minWidth)("minHeight", minHeight)("flexible", flexible)("ignore", ignore);
}

} // namespace tallowby::platform
