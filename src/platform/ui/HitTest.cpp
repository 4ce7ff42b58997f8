/*
 * Finds the node that a press at a screen point lands on, and converts between screen points and a
 * node's local space. The search goes depth first from the root and gives each child the draw
 * state that its ancestors have built up. The camera, clip and order in that state decide whether
 * a node can be hit and which candidate is in front.
 */
#include "platform/ui/HitTest.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Widget.h"

namespace tallowby::platform {
namespace {

Vec3 PointOnPlaneOf(const Node& node, const Camera& camera, Vec2 screenPoint) {
    // A screen point has no depth of its own, so it borrows the depth of the node's position as
    // this camera sees it.
    return camera.ScreenToWorldPoint({screenPoint, camera.WorldToViewportPoint(node.Position()).z});
}

bool TakesPresses(const Component& component) {
    if (const auto* graphic = dynamic_cast<const Graphic*>(&component))
        return graphic->raycastTarget;
    return dynamic_cast<const PointerHandler*>(&component) || dynamic_cast<const DragHandler*>(&component);
}

/// Walks the scene as the renderer does, so that what is pressed is what is seen.
class HitSearch {
public:
    explicit HitSearch(Vec2 screenPoint) : _screenPoint(screenPoint) {}

    // State and widget are passed by value, so what a node changes reaches its children but not
    // its siblings.
    void Visit(Node& node, DrawState state, Node* widget) {
        bool takesPresses = false;
        for (const auto& component : node.Components()) {
            if (!component->IsRunning())
                continue;
            // Returning here also skips the children, which lets presses through the whole
            // subtree.
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && !group->blocksRaycasts)
                return;
            // From here on this node stands for whatever is hit on it or below, until a widget
            // further down takes over.
            if (dynamic_cast<const Widget*>(component.get()))
                widget = &node;
            component->ModifyDrawState(state);
            takesPresses = takesPresses || TakesPresses(*component);
        }
        // Waits until the components have all had their turn, since a later one may still change
        // the state.
        if (takesPresses && state.camera && state.camera->IsRunning() && Covers(node, state))
            Consider(widget ? *widget : node, {state.camera->order, state.flatOrder.value_or(0)});
        for (const auto& child : node.Children())
            if (child->IsActive())
                Visit(*child, state, widget);
    }

    Ref<Node> Best() const { return _best; }

private:
    using Order = std::pair<int, int>;

    bool Covers(const Node& node, const DrawState& state) const {
        if (!state.camera->PixelRect().Contains(_screenPoint))
            return false;
        const Vec3 scale = node.WorldScale();
        const Vec3 point = PointOnPlaneOf(node, *state.camera, _screenPoint);
        // The scale is tested first: a node flattened to zero covers no area, and its transform
        // has no inverse to convert the point with.
        return scale.x != 0 && scale.y != 0 && (!state.clip || state.clip->Contains(point)) &&
               node.LocalRect().Contains(node.WorldToLocal(point));
    }

    void Consider(Node& node, Order order) {
        // Camera order counts before flat order. On a tie the node visited later wins, as it is
        // drawn later: of two nodes with order (0, 0), a child beats its parent.
        if (!_best || order >= _bestOrder) {
            _best = &node;
            _bestOrder = order;
        }
    }

    Vec2 _screenPoint;
    Node* _best = nullptr;
    Order _bestOrder;
};

} // namespace

Hit::operator bool() const {
    return static_cast<bool>(node);
}

Hit HitTest(Vec2 screenPoint) {
    HitSearch search(screenPoint);
    search.Visit(World::Instance().Root(), {}, nullptr);
    const Ref<Node> node = search.Best();
    return {node, node ? Canvas::CameraOf(*node) : nullptr};
}

Vec2 ScreenCenterOf(const Node& node) {
    return Canvas::CameraOf(node)->WorldToScreenPoint(node.LocalToWorld({node.LocalRect().Center(), 0}));
}

Vec2 ScreenToLocal(const Camera& camera, Vec2 screenPoint, const Node& node) {
    return node.WorldToLocal(PointOnPlaneOf(node, camera, screenPoint));
}

} // namespace tallowby::platform
