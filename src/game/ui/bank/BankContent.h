#pragma once

#include <vector>

#include "game/app/windows/WindowParams.h"
#include "platform/async/Cancellation.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class ScrollArea;
}

namespace tallowby::game {

class BankContentItem;
class BankPaymentItem;

/// The scrolling list of packs: those of the running booster offer, then the bundles, then plain crystals.
/// Its owners reach it through `BankContentController`.
class BankContent final : public Component {
public:
    /// Makes the rows that never change.
    void Init();
    /// Adds rows for the booster offer while it runs, and removes them once it has ended.
    void UpdateOffers();

    void AttachToOwner(const Ref<Node>& newParent);
    void DetachFromOwner();
    void SwitchToMode(BankMode mode);
    void BeginDisplaying();
    void BeginWork();
    void EndWork();
    void EndDisplaying();

    void Bind(Fields& fields) override;

private:
    template <class Item>
    Ref<Item> AddItem(std::string_view templateName, bool isInShortList, bool isInFullList);
    void AddPacks(BankType type, std::string_view templateName);
    void AddOfferItem(const LibPtr<BankLibItem>& pack);
    void RemoveOfferItems();
    /// From the top.
    std::vector<Ref<BankContentItem>> AllItems() const;

    Ref<Node> _offerItemsContainer;
    Ref<Node> _itemsContainer;
    Ref<ScrollArea> _scrollArea;

    Ref<BankContentItem> _subtitleSpecialOfferItem;
    std::vector<Ref<BankPaymentItem>> _offerItems;
    std::vector<Ref<BankContentItem>> _items;
    CancellationSource _work;
};

} // namespace tallowby::game
