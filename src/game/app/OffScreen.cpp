/*
 * Computes where a node must be put to leave the screen on the left.
 */
#include "game/app/OffScreen.h"

#include "game/app/AppContent.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {

float OffScreenLeftX(const Node& node) {
    const Vec3 screenCorner = AppContent::Instance().uiCanvas->GetNode().WorldCorners().front();
    // Both x values are in the parent's space, so the node must have a parent. With local x 300,
    // corner -540, anchored x 100 and width 200, the distance is 840 and the result -940.
    const float distance = node.LocalPosition().x - node.Parent()->WorldToLocal(screenCorner).x;
    return node.AnchoredPosition().x - distance - node.Size().x;
}

} // namespace tallowby::game
