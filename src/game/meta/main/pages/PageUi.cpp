/*
 * Binds the parts of the tiled and list pages and scrolls a list to a chosen point.
 */
#include "game/meta/main/pages/PageUi.h"

#include "platform/scene/Fields.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollArea.h"

namespace tallowby::game {

REGISTER_COMPONENT(TiledPageUi);
REGISTER_COMPONENT(ListPageUi);

void TiledPageUi::Bind(Fields& fields) {
    fields("tiledBg", tiledBg);
}

const Ref<Node>& ListPageUi::ItemsContainer() const {
    return _scroll->Content();
}

void ListPageUi::SetScrollable(bool isScrollable) const {
    _scroll->vertical = isScrollable;
}

void ListPageUi::ScrollTo(Vec3 worldPoint) const {
    Node& content = *_scroll->Content();
    // Moves the content by the point's vertical distance from the scroll node. With the point at y
    // 130 and the node at 100, the content goes down by 30 and the point lands on 100.
    content.SetPosition(content.Position() - Vec3(0, worldPoint.y - _scroll->GetNode().Position().y, 0));
    // The normalised position stops at the ends.
    _scroll->SetNormalizedPosition(_scroll->NormalizedPosition());
}

void ListPageUi::Bind(Fields& fields) {
    TiledPageUi::Bind(fields);
    fields("scroll", _scroll);
}

} // namespace tallowby::game
