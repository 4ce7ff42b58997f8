#pragma once

#include "platform/scene/Component.h"

namespace tallowby::platform {
class RawImage;
}

namespace tallowby::game {

class MainScreenBottomPanel;

/// Lays a repeating background over a child of the page strip so that it runs on into its neighbours without a seam.
void SetupTiledBg(const Node& stripChild, RawImage& image);

/// What shows between two pages while the strip moves.
class MainScreenPageDivider final : public Component {
public:
    /// Places and hides it. A framed one borders the island; it is drawn for the island's right side.
    void Load(float posX, bool frameVisible, bool frameFlipped);

    void Bind(Fields& fields) override;

private:
    Ref<RawImage> _tiledBg;
    Ref<Node> _frame;
    Ref<Node> _gold;
};

class MainScreenUi final : public Component {
public:
    void Bind(Fields& fields) override;

    Ref<Node> pageStrip;
    // Copied for each page and divider, and then destroyed.
    Ref<Node> slotTemplate;
    Ref<MainScreenPageDivider> dividerTemplate;
    Ref<MainScreenBottomPanel> bottomPanel;
};

} // namespace tallowby::game
