#pragma once

#include "game/data/offers/BaseSpecialOffer.h"

namespace tallowby::game {

/// A chain of free and paid steps that the player takes in order. It starts over when all are taken.
class CascadeSpecialOffer final : public BaseSpecialOffer {
public:
    /// A paid step has `bankItem`, and a free one `marketItem`.
    struct Step {
        LibPtr<BankLibItem> bankItem;
        LibPtr<MarketLibItem> marketItem;

        ItemType Type() const { return bankItem ? ItemType::Bank : ItemType::Market; }
        int Id() const;
        const game::Drop& Drop() const;
    };

    explicit CascadeSpecialOffer(SpecialOfferData& stored) : BaseSpecialOffer(BankType::Cascade, stored) {}

    std::string WindowName() const override { return "CascadeSpecialOfferWindow"; }
    bool NeedShowSidePanel() const override { return true; }

    /// Three free steps and a paid one, then five free steps before each further paid one.
    const std::vector<Step>& OrderedItems() const { return _orderedItems; }
    /// The position of the first step not yet taken.
    int GetOrderOffset() const;

    /// Counts a step as taken, and grants a free step's drop; the purchase has already granted a paid one's.
    /// Does nothing for an item that is not in the chain.
    void BuyItem(ItemType kind, int id);

private:
    using MarketItems = std::vector<LibPtr<MarketLibItem>>;

    struct Chain {
        BankItems bankItems; ///< The main item first.
        MarketItems marketItems;
    };

    void PerformInit() override;
    LibPtr<BankLibItem> PerformActivate() override;

    Chain FindNextChain() const;
    bool IsUsedUp(const Chain& chain, const BankLibItem& pairItem) const;
    void OrderItems(const Chain& chain);
    bool IsTaken(const Step& step) const;

    std::vector<Step> _orderedItems;
};

} // namespace tallowby::game
