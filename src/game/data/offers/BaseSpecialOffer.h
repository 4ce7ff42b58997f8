#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/player/PlayerData.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

/// One kind of timed offer. It shows for its main item's `duration`, rests, and then shows again.
/// All times are seconds of estimated server time.
class BaseSpecialOffer {
public:
    enum class ItemType { Bank, Market };
    using BankItems = std::vector<LibPtr<BankLibItem>>;

    /// Adds the offer's entry to `stored` if it is missing.
    BaseSpecialOffer(BankType type, SpecialOfferData& stored);
    virtual ~BaseSpecialOffer();

    BankType Type() const { return _type; }
    const OfferItem& Data() const { return Stored(); }
    /// The item that gives the current or last show its timing, art and texts.
    const LibPtr<BankLibItem>& CurrentMainBankItem() const { return _mainBankItem; }
    /// The offer's art; null while inactive, and for an offer without a bundle.
    const std::shared_ptr<assets::IAssetFactory>& AssetFactory() const { return _assetFactory; }

    /// Empty for an offer without a window of its own.
    virtual std::string WindowName() const { return ""; }
    virtual bool NeedShowSidePanel() const { return false; }

    int GetLeftTime(std::int64_t now) const;
    void ShowUiWindow(BankType type, std::function<void()> onDone) const;

    /// Takes up the stored show. Data that cannot be right is wiped, but only when `now` can be trusted.
    void Init(std::int64_t now, bool isOnline);
    bool NeedToDeactivate(std::int64_t now) const;
    /// Starts a new show if the rest is over and there is something to offer.
    bool TryActivate(std::int64_t now);
    /// False, with an error logged, when the art could not be loaded.
    Task<bool> LoadAssetFactoryAsync(CancellationToken token);
    /// Releases the art.
    void Deactivate();

    Event<> onDataChanged;

protected:
    /// Picks up the items of the stored show.
    virtual void PerformInit() = 0;
    /// Chooses the items of a new show and answers its main item; or changes nothing and answers null.
    virtual LibPtr<BankLibItem> PerformActivate() = 0;

    OfferItem& Stored() const;
    /// The stored show's packs, without those that the library no longer has.
    BankItems StoredBankItems() const;
    /// Makes these the stored show's packs, and counts them as shown.
    void ShowBankItems(const BankItems& items);

    const ItemState* FindState(ItemType kind, int id) const;
    /// Adds the state if it is missing. Valid until the next call.
    ItemState& StateOf(ItemType kind, int id);
    /// Whether an item may still be shown and sold, under the limits of `limits`.
    bool CheckLimits(ItemType kind, int id, const BankLibItem& limits) const;

private:
    std::vector<ItemState>& States(ItemType kind) const;
    bool TestDataIsConsistent(std::int64_t now) const;
    std::int64_t ShowEndTime() const;
    std::int64_t NextStartTime() const;

    BankType _type;
    SpecialOfferData& _stored;
    LibPtr<BankLibItem> _mainBankItem;
    std::shared_ptr<assets::IAssetFactory> _assetFactory;
};

} // namespace tallowby::game
