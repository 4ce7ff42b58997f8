#pragma once

#include <functional>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class TextWithPriceButton;

/// One quest in the quest window: its picture, title, reward and buy button.
class QuestItem final : public Component {
public:
    void Load(LibPtr<QuestLibItem> quest);
    void BeginWork(std::function<void()> onClick, CancellationToken token);
    void EndWork();

    /// Null before the first `Load`.
    const LibPtr<QuestLibItem>& Quest() const { return _questLibItem; }
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }
    /// Where the price lands.
    const Ref<Node>& PriceReceiver() const { return _priceReceiver; }
    const Ref<TextWithPriceButton>& BuyButton() const { return _buyButton; }
    /// Frames the buy button for the tutorial.
    const Ref<Node>& BuyButtonRect() const { return _buyButtonTutorialRect; }

    /// Pulses the buy button, with a sparkle now and then, until the token is cancelled.
    Task<> PlayExchange(CancellationToken token);

    void Bind(Fields& fields) override;

    Event<> onReadyForInteraction;

private:
    Task<> LoadIcon(CancellationToken token);

    Ref<TextWithPriceButton> _buyButton;
    Ref<Image> _icon;
    Ref<Text> _description;
    Ref<Node> _priceReceiver;
    Ref<Node> _rewardBlock;
    Ref<Text> _rewardValue;
    Ref<Image> _priceIcon;
    Ref<Node> _buyButtonTutorialRect;
    LibPtr<QuestLibItem> _questLibItem;
    bool _isReadyForInteraction = false;
};

} // namespace tallowby::game
