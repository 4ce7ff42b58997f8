/*
 * Converts the pointer's position and movement from screen pixels to a node's local space, through
 * the event's camera, which must be set.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/scene/Node.h"
#include "platform/ui/HitTest.h"

namespace tallowby::platform {

Vec2 PointerEvent::PositionIn(const Node& node) const {
    return ScreenToLocal(*camera, position, node);
}

Vec2 PointerEvent::DeltaIn(const Node& node) const {
    // Both ends are converted before subtracting, since a movement alone is not a point on the
    // screen.
    return PositionIn(node) - ScreenToLocal(*camera, position - delta, node);
}

} // namespace tallowby::platform
