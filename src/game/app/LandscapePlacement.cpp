/*
 * Applies optional layout overrides to a node as it wakes. `Bind` reads them, and `OnWake` first
 * decides whether the node stays active, then applies those that are set.
 */
#include "game/app/LandscapePlacement.h"

#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LandscapePlacement);

void LandscapePlacement::Bind(Fields& fields) {
    fields("anchor", _anchor)("at", _position)("size", _sizeDelta)("scale", _scale)("rotation", _rotation)("wide",
                                                                                                           _wide);
}

void LandscapePlacement::OnWake() {
    Node& node = GetNode();
    const bool isWide = Screen::Width() > Screen::Height();
    // Checked before the return for tall screens, as `wide` works on both shapes: `wide` false on
    // 2560 by 1080 switches the node off. A square screen counts as tall.
    if (_wide && *_wide != isWide)
        return node.SetActive(false);
    if (!isWide)
        return;
    // The anchors go before the position, which is measured from them.
    if (_anchor)
        node.SetAnchors(*_anchor, *_anchor);
    if (_position)
        node.SetAnchoredPosition(*_position);
    if (_sizeDelta)
        node.SetSizeDelta(*_sizeDelta);
    if (_scale)
        node.SetLocalScale(*_scale);
    if (_rotation)
        node.SetLocalEuler({0, 0, *_rotation});
}

} // namespace tallowby::game
