#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tallowby::platform {

class Camera;
class Node;

/// Where the pointer is during one press. Positions are screen pixels.
struct PointerEvent {
    Vec2 position{0};
    /// The movement since the last drag event, or since the press.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    /// The camera through which the press found its target.
    Ref<Camera> camera;

    /// The pointer's place in the local space of a node.
    Vec2 PositionIn(const Node& node) const;
    /// `delta` in the local space of a node.
    Vec2 DeltaIn(const Node& node) const;
};

/// For a component that wants presses on its node's rectangle and on the graphics below it. Every such component of
/// the nearest node that has one is told.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The press has ended, wherever the pointer is, or has become a drag of some other node.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if the pointer was released on the node without having dragged anything.
    virtual void OnClick(const PointerEvent&) {}
    /// The pointer has been held for a second without dragging anything.
    virtual void OnLongPress(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// For a component that wants the drags which start on its node's rectangle or anywhere below it.
class DragHandler {
public:
    /// A press has begun that may become its drag.
    virtual void OnGrab() {}
    /// Returns whether it takes the drag. One that is refused is offered further up the hierarchy.
    virtual bool OnBeginDrag(const PointerEvent&) { return true; }
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Returns whether it has used the turn of the wheel.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};

} // namespace tallowby::platform
