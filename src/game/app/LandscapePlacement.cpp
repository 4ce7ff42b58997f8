#include "game/app/LandscapePlacement.h"

#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LandscapePlacement);

void LandscapePlacement::Bind(Fields& fields) {
    fields("anchor", _anchor)("at", _position)("size", _sizeDelta)("scale", _scale);
}

void LandscapePlacement::OnWake() {
    if (Screen::Width() <= Screen::Height())
        return;
    Node& node = GetNode();
    if (_anchor)
        node.SetAnchors(*_anchor, *_anchor);
    if (_position)
        node.SetAnchoredPosition(*_position);
    if (_sizeDelta)
        node.SetSizeDelta(*_sizeDelta);
    if (_scale)
        node.SetLocalScale(*_scale);
}

} // namespace tallowby::game
