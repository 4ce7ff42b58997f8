#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class RawImage;
class ScrollArea;
} // namespace tallowby::platform

namespace tallowby::game {

/// The root of a page that lies on the strip's repeating background.
class TiledPageUi : public Component {
public:
    void Bind(Fields& fields) override;

    Ref<RawImage> tiledBg;
};

/// A page that is one vertical list.
class ListPageUi final : public TiledPageUi {
public:
    const Ref<Node>& ItemsContainer() const;
    /// Whether the player can scroll it.
    void SetScrollable(bool isScrollable) const;
    /// Brings a point of the list as near to the middle of the view as the list's ends allow.
    void ScrollTo(Vec3 worldPoint) const;

    void Bind(Fields& fields) override;

private:
    Ref<ScrollArea> _scroll;
};

} // namespace tallowby::game
