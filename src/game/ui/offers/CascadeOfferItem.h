#pragma once

#include "game/data/offers/CascadeSpecialOffer.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Text;
}

namespace tallowby::game {

class TextButton;

/// One place in the chain offer's window: what a step gives, and the button that takes it.
class CascadeOfferItem final : public Component {
public:
    /// `art` is the offer's own bundle, which has the icons' templates.
    void Load(const CascadeSpecialOffer::Step& step, assets::IAssetFactory& art, bool isLocked);

    const CascadeSpecialOffer::Step& Step() const { return _step; }
    void Bind(Fields& fields) override;

    Ref<TextButton> buyButton;

private:
    void LoadIcons(const Drop& drop, assets::IAssetFactory& art);

    Ref<Text> _buyButtonText;
    Ref<Node> _lock;
    /// Stands in for more items than there is room for.
    Ref<Node> _chest;
    Ref<Node> _layout;
    CascadeSpecialOffer::Step _step;
};

} // namespace tallowby::game
