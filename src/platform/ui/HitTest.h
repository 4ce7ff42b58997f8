#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tallowby::platform {

class Camera;
class Node;

/// What a press lands on. The parts of a widget count as the widget, so `node` is then the widget's own.
struct Hit {
    Ref<Node> node;
    Ref<Camera> camera;

    explicit operator bool() const;
};

/// The frontmost piece of interface at a point of the screen: a graphic that is a raycast target, or a node with a
/// pointer or drag handler.
Hit HitTest(Vec2 screenPoint);

/// Where the middle of a node's rectangle is on the screen. Throws for a node that is on no canvas with a camera.
Vec2 ScreenCenterOf(const Node& node);

/// The point of a node's local space that `camera` shows at a point of the screen.
Vec2 ScreenToLocal(const Camera& camera, Vec2 screenPoint, const Node& node);

} // namespace tallowby::platform
